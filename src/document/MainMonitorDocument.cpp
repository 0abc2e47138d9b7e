/*
 * Answers the monitor's and the full-screen player's questions by reading the window afresh on
 * each call, so no style, text or position is cached here. The state it does hold belongs to the
 * redirected preview: the editor's former target, the canvas inside the player and the adapter
 * that draws on it. redirectPreview sets these three together and restoreOwnPreview takes them
 * down together. Both work by swapping the title list's staticn, so that pointer must be put back
 * before the adapter it points to is destroyed.
 */
#include "document/MainMonitorDocument.h"

#include "controls/Canvas3.h"
#include "controls/StaticText2.h"
#include "document/Main.h"
#include "document/MovieSection.h"
#include "movie/BetterMoviePlayer.h"
#include "style/Subtitle.h"
#include "style/TitleLayout.h"
#include "titles/Canvas3Preview.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"

MainMonitorDocument::MainMonitorDocument(Main &window) : window_(window) {}

// Defined here rather than in the header because destroying the unique_ptr needs the full
// Canvas3Preview type, which the header only declares.
MainMonitorDocument::~MainMonitorDocument() = default;

std::shared_ptr<Subtitle> MainMonitorDocument::documentStyle() const
{
    return window_.style;
}

QString MainMonitorDocument::exportFormat() const
{
    return window_.exportformat;
}

// False means the title list or the preview does not exist yet and nothing was drawn.
bool MainMonitorDocument::refreshPreview()
{
    if (!window_.Titlelist() || !window_.Preview())
        return false;
    window_.Titlelist()->preview();
    return true;
}

// Without a current title the result is null, which callers must expect.
std::shared_ptr<Subtitle> MainMonitorDocument::currentTitleStyle() const
{
    const EditTitle &titlelist = *window_.Titlelist();
    return titlelist.acttitle ? titlelist.acttitle->style() : nullptr;
}

// The line end is put in even when one of the two lines is empty.
QString MainMonitorDocument::previewText() const
{
    const Canvas3 &preview = *window_.Preview();
    return preview.firstline + TitleLayout::lineEnd() + preview.secondline;
}

// A hidden player gives an empty image, although it may still have a movie loaded.
QImage MainMonitorDocument::currentMoviePicture() const
{
    if (!moviePlayerVisible())
        return {};
    return window_.movieSection().MoviePlayer1()->GetCurrentPicture().image();
}

double MainMonitorDocument::previewAspectRatio() const
{
    return window_.Preview()->aspectratio;
}

int MainMonitorDocument::previewWrapMethod() const
{
    return window_.Preview()->wrapmethod;
}

// A null area ends the redirection. The same area again only updates the canvas's measures, while
// a different area gets a new canvas.
void MainMonitorDocument::redirectPreview(QWidget *area, double aspectratio, int wrapmethod, int textsize)
{
    if (!area) {
        // Must be read before restoreOwnPreview, which sets ownPreview_ to null.
        const bool redirected = ownPreview_ != nullptr;
        restoreOwnPreview();
        // The heading named what the player last showed: both show the caret's title again.
        if (redirected)
            refreshPreview();
        return;
    }
    if (!fullScreenCanvas_ || fullScreenCanvas_->parentWidget() != area) {
        // Undoing an earlier redirection first makes staticn the window's own preview again.
        // Otherwise ownPreview_ would remember the old full-screen adapter, which is destroyed
        // when the new one replaces it.
        restoreOwnPreview();
        // The canvas can outlive the window for a moment, so the callback checks a guarded pointer
        // and falls back to size 12 when the window or its style is gone.
        const QPointer<Main> self(&window_);
        auto *canvas = new Canvas3(area, [self] { return self && self->style ? self->style->size : 12; });
        canvas->move(0, 0);
        canvas->show();
        fullScreenCanvas_ = canvas;
        fullScreenPreview_ = std::make_unique<Canvas3Preview>(*canvas);
        ownPreview_ = window_.Titlelist()->staticn;
        // Either side may go first: a player closed without unlinking takes
        // its canvas along, and a window going away takes its canvas out of
        // the player.
        QObject::connect(canvas, &QObject::destroyed, &window_, [this] {
            fullScreenCanvas_.clear(); // a dying widget is still reachable here
            // With the pointer already cleared, this call deletes null and so does not delete the
            // dying canvas a second time.
            restoreOwnPreview();
            refreshPreview();
        });
        // deleteLater postpones the deletion to the event loop instead of deleting the canvas in
        // the middle of the window's destruction.
        QObject::connect(&window_, &QObject::destroyed, canvas, &QObject::deleteLater);
    }
    // The text size sizes the canvas from the aspect ratio, so that comes first.
    fullScreenCanvas_->aspectratio = aspectratio;
    fullScreenCanvas_->settextsize(textsize);
    fullScreenCanvas_->wrapmethod = wrapmethod;
    window_.Titlelist()->staticn = fullScreenPreview_.get();
}

// May be called at any time: without a redirection staticn is left alone and the deletes act on
// null.
void MainMonitorDocument::restoreOwnPreview()
{
    if (ownPreview_)
        window_.Titlelist()->staticn = ownPreview_;
    ownPreview_ = nullptr;
    fullScreenPreview_.reset();
    // Deleting the canvas raises destroyed, whose handler calls this method again. All members are
    // cleared before the delete, so that nested call finds nothing left to do.
    Canvas3 *canvas = fullScreenCanvas_;
    fullScreenCanvas_.clear();
    delete canvas;
}

bool MainMonitorDocument::moviePlayerVisible() const
{
    const BetterMoviePlayer *player = window_.movieSection().MoviePlayer1();
    return player && player->isVisible();
}

QString MainMonitorDocument::moviePositionText() const
{
    return window_.movieSection().MoviePositionLabel()->text();
}

QString MainMonitorDocument::currentTitleInPoint() const
{
    const EditTitle &titlelist = *window_.Titlelist();
    return titlelist.acttitle ? titlelist.acttitle->GetInPoint() : QString();
}

QString MainMonitorDocument::firstTitleInPoint() const
{
    // Titles are numbered from 1, not 0.
    return window_.Titlelist()->GetTitle(1)->GetInPoint();
}

void MainMonitorDocument::previewFromTimecode(const TimeCode &tc)
{
    window_.Titlelist()->previewfromtimecode(tc);
}

std::optional<FullScreenDocument::NextTitle> MainMonitorDocument::nextTitleFromTimecode(const TimeCode &tc)
{
    const std::shared_ptr<OneTitle> title = window_.Titlelist()->GetNextTitleFromTimecode(tc);
    if (!title)
        return std::nullopt;
    return NextTitle{title->TextClean(), title->GetInPoint()};
}

// The title list receives the caller's own timecode by reference and can move it in place.
void MainMonitorDocument::previousCutFromTimecode(TimeCode &tc)
{
    window_.Titlelist()->GetPreviousCutFromTimecode(tc);
}

void MainMonitorDocument::nextCutFromTimecode(TimeCode &tc)
{
    window_.Titlelist()->GetNextCutFromTimeCode(tc);
}
