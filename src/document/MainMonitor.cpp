// The document window as the monitor, the full-screen player and the windows
// that work on the document (the find window) see it.
#include "document/Main.h"

#include "controls/Canvas3.h"
#include "controls/StaticText2.h"
#include "monitor/FullScreenWindow.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorSettings.h"
#include "movie/BetterMoviePlayer.h"
#include "style/Subtitle.h"
#include "style/TitleLayout.h"
#include "titles/Canvas3Preview.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"


std::shared_ptr<Subtitle> Main::documentStyle() const
{
    return style;
}

TitleListEditor &Main::titleList()
{
    return *titlelist_;
}

TitleTextControl &Main::titleListText()
{
    return titlelist_->textControl();
}

QString Main::exportFormat() const
{
    return exportformat;
}

bool Main::refreshPreview()
{
    if (!titlelist_ || !preview_)
        return false;
    titlelist_->preview();
    return true;
}

std::shared_ptr<Subtitle> Main::currentTitleStyle() const
{
    return titlelist_->acttitle ? titlelist_->acttitle->style() : nullptr;
}

QString Main::previewText() const
{
    return preview_->firstline + TitleLayout::lineEnd() + preview_->secondline;
}

QImage Main::currentMoviePicture() const
{
    if (!moviePlayerVisible())
        return {};
    return MoviePlayer1()->GetCurrentPicture().image();
}

double Main::previewAspectRatio() const
{
    return preview_->aspectratio;
}

int Main::previewWrapMethod() const
{
    return preview_->wrapmethod;
}

void Main::redirectPreview(QWidget *area, double aspectratio, int wrapmethod, int textsize)
{
    if (!area) {
        restoreOwnPreview();
        return;
    }
    if (!fullScreenCanvas_ || fullScreenCanvas_->parentWidget() != area) {
        restoreOwnPreview();
        const QPointer<Main> self(this);
        auto *canvas = new Canvas3(area, [self] { return self && self->style ? self->style->size : 12; });
        canvas->move(0, 0);
        canvas->show();
        fullScreenCanvas_ = canvas;
        fullScreenPreview_ = std::make_unique<Canvas3Preview>(*canvas);
        // Either side may go first: a player closed without unlinking takes
        // its canvas along, and a window going away takes its canvas out of
        // the player.
        connect(canvas, &QObject::destroyed, this, [this] {
            fullScreenCanvas_.clear(); // a dying widget is still reachable here
            restoreOwnPreview();
        });
        connect(this, &QObject::destroyed, canvas, &QObject::deleteLater);
    }
    // The text size sizes the canvas from the aspect ratio, so that comes first.
    fullScreenCanvas_->aspectratio = aspectratio;
    fullScreenCanvas_->settextsize(textsize);
    fullScreenCanvas_->wrapmethod = wrapmethod;
    titlelist_->staticn = fullScreenPreview_.get();
}

void Main::restoreOwnPreview()
{
    titlelist_->staticn = previewCanvas_.get();
    fullScreenPreview_.reset();
    Canvas3 *canvas = fullScreenCanvas_;
    fullScreenCanvas_.clear();
    delete canvas;
}

bool Main::moviePlayerVisible() const
{
    return MoviePlayer1() && MoviePlayer1()->isVisible();
}

QString Main::moviePositionText() const
{
    return MoviePositionLabel()->text();
}

QString Main::currentTitleInPoint() const
{
    return titlelist_->acttitle ? titlelist_->acttitle->GetInPoint() : QString();
}

QString Main::firstTitleInPoint() const
{
    return titlelist_->GetTitle(1)->GetInPoint();
}

void Main::previewFromTimecode(const TimeCode &tc)
{
    titlelist_->previewfromtimecode(tc);
}

std::optional<FullScreenDocument::NextTitle> Main::nextTitleFromTimecode(const TimeCode &tc)
{
    const std::shared_ptr<OneTitle> title = titlelist_->GetNextTitleFromTimecode(tc);
    if (!title)
        return std::nullopt;
    return NextTitle{title->TextClean(), title->GetInPoint()};
}

void Main::previousCutFromTimecode(TimeCode &tc)
{
    titlelist_->GetPreviousCutFromTimecode(tc);
}

void Main::nextCutFromTimecode(TimeCode &tc)
{
    titlelist_->GetNextCutFromTimeCode(tc);
}

bool Main::_ToolsFullScreen_Action()
{
    FullScreenWindow::instance()->open(this, this);
    return true;
}

void Main::AddMonitorMenuHandlers()
{
    AddMenuHandler(QStringLiteral("ToolsFullScreen"), [this] { return _ToolsFullScreen_Action(); });
}

void Main::FrontForMonitor()
{
    MonitorSettings::app().actmain.set(this, this);
}

void Main::UnlinkMonitor()
{
    DocumentLink<MonitorDocument> &front = MonitorSettings::app().actmain;
    if (front.get() == static_cast<MonitorDocument *>(this))
        front.clear();
    if (FullScreenWindow *player = FullScreenWindow::openOne()) {
        if (player->parent_.get() == static_cast<FullScreenDocument *>(this))
            player->parent_.clear();
    }
    restoreOwnPreview();
}

void Main::MonitorStandardChanged()
{
    if (Monitor *monitor = Monitor::openOne()) {
        monitor->sizeMonitor(monitor->PSize);
        monitor->updateMonitor();
    }
}
