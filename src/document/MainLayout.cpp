// Applying the window layout, the preview format and the language.
#include "document/Main.h"

#include "controls/Canvas3.h"
#include "controls/DesignedLayout.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "controls/avxPNumber.h"
#include "document/MovieSection.h"
#include "document/StylePanel.h"
#include "document/WindowLayout.h"
#include "monitor/MonitorRenderer.h"
#include "movie/BetterMoviePlayer.h"
#include "shell/LanguageTable.h"
#include "shell/Preferences.h"
#include "shell/ScreenFit.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"
#include "titles/EditTitle.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

#include <algorithm>

// Gathers the state of the sections, the player and the style into one input, lets WindowLayout
// work out every position, and only then moves controls. All measurements must be read before the
// first move, or the result would mix old and new places.
void Main::setlayout()
{
    QWidget *w = content();
    // A window not yet shown has not laid its content out for its size.
    if (!isVisible() && layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    WindowLayout::Input in;
    in.styleOpen = styleDT_->isChecked();
    in.exportOpen = exportDT_->isChecked();
    in.movieOpen = movieDT_->isChecked();
    in.previewOpen = previewDT_->isChecked();
    // isHidden asks about the preview itself, while isVisible would also be false for a window
    // that is not yet shown.
    in.previewVisible = !preview_->isHidden();
    in.previewHeight = preview_->height();
    in.player = movie_->MoviePlayer1()->geometry();
    in.playerHasMovie = movie_->MoviePlayer1()->hasMovie();
    in.windowHeight = w->height();
    in.windowMinimumHeight = w->minimumHeight();
    in.fourColour = MonitorRenderer::isDVDFormat(exportformat);
    in.borderalpha = style->borderalpha;
    in.rectalpha = style->rectalpha;
    const WindowLayout::Result r = WindowLayout::setlayout(in);
    // A section moves up or down; across, its controls stay where they were fitted.
    const auto moveTop = [this](QWidget *control, int top) {
        layout_->place(control, QPoint(layout_->designedBounds(control).x(), top));
    };

    stylePanel_->showControls(r.styleControlsVisible);
    styleLabel_->settext(WindowLayout::styleHeader(in.styleOpen, Labels::GetLabel(QStringLiteral("Style")),
                                                   style->stylestring()));

    for (QWidget *control : std::initializer_list<QWidget *>{groupBox5_, groupBox6_, videoFormatMenu_,
                                                             exportFormatMenu_, folderButton_,
                                                             exportPrefixLabel_, exportPrefixField_})
        control->setVisible(r.exportControlsVisible);
    // The export controls are moved even while hidden, so they are already in place when the
    // section opens.
    moveTop(exportDT_, r.exportHeaderTop);
    moveTop(exportLabel_, r.exportHeaderTop);
    moveTop(groupBox5_, r.exportGroupTop);
    moveTop(groupBox6_, r.exportGroupTop);
    moveTop(exportFormatMenu_, r.exportPopupTop - 4);
    moveTop(videoFormatMenu_, r.exportPopupTop - 4);
    moveTop(folderButton_, r.exportButtonTop);
    moveTop(exportPrefixLabel_, r.exportButtonTop);
    moveTop(exportPrefixField_, r.exportButtonTop);
    exportLabel_->settext(WindowLayout::exportHeader(in.exportOpen, Labels::GetLabel(QStringLiteral("export")),
                                                     Labels::GetLabel(QStringLiteral("ExportLabel")),
                                                     style->standard, exportformat, folderpath));

    moveTop(movieDT_, r.movieHeaderTop);
    moveTop(movieLabel_, r.movieHeaderTop);
    movie_->place(r);

    moveTop(previewDT_, r.previewHeaderTop);
    moveTop(previewLabel_, r.previewHeaderTop);
    if (r.previewPlaced) {
        moveTop(preview_, r.previewTop);
        preview_->setformat();
    }

    // The window grows for the editor's least height, on the screen: where
    // the screen is too short, the editor gives what the window cannot take.
    int shortfall = 0;
    // Only growth is handled here; a smaller wanted height leaves the window as it is. If the
    // layout wants 620 and the content has 560, growth is 60; if the screen allows only 40 of
    // that, shortfall is 20 and the title list is laid out 20 lower in height.
    if (const int growth = r.windowHeight - in.windowHeight; growth > 0) {
        if (isVisible())
            shortfall = growth - ScreenFit::grow(this, growth);
        else
            resize(width(), height() + growth); // fitted to the screen as it opens
    }
    // A shortfall larger than the list's height must not give a negative height.
    const int listHeight = std::max(0, r.titlelistHeight - shortfall);
    // Both controls reach one pixel past the content's right edge: at a width of 500 the list runs
    // from -1 to 501 and the selector from 484 to 501.
    layout_->place(titlelist_, QRect(-1, r.titlelistTop, w->width() + 2, listHeight));
    layout_->place(titlelistselector_, QRect(w->width() - 16, r.titlelistselectorTop, 17, listHeight + 2));
    stylePanel_->enableControls(r);
}

// Lays the window out and then changes the window's height by what the title list lost or gained,
// so that opening or closing a section leaves the list as tall as it was. What the screen has no
// room for is remembered in titleListShortfall_ and given back later.
void Main::setlayoutKeepingTitleList()
{
    const int kept = titlelist_->height();
    // Stays set through the resize at the end as well, and returns to its former value on every
    // way out.
    const QScopedValueRollback keeping(keepingTitleList_, true);
    setlayout();
    // The opening window takes the height it was stored with.
    if (opening || !isVisible())
        return;
    // Positive when the list has lost height. If it went from 300 to 240 with 45 of room below,
    // the window grows by 45, the list ends at 285 and the shortfall rises by 15.
    int change = kept - titlelist_->height();
    if (change > 0) {
        const int room = ScreenFit::roomBelow(this);
        titleListShortfall_ += std::max(0, change - room);
        change = std::min(change, room);
    } else {
        // Room given back goes to the title list first, as far as it fell short.
        const int given = std::min(titleListShortfall_, -change);
        // Continuing that example, a closing section makes the list 60 taller, from 285 to 345.
        // The 15 owed are kept by the list, the window shrinks by only 45, and the list is back at
        // 300.
        titleListShortfall_ -= given;
        change += given;
    }
    if (change != 0)
        resize(width(), height() + change); // the resize lays the window out again
}

// Passes the style's margins and widths to WindowLayout and applies the answer to the style, the
// preview and the window's greatest width. If the result is not to be applied, nothing is touched.
void Main::setwidth()
{
    Subtitle &s = *style;
    WindowLayout::WidthInput in;
    in.left = s.left->value;
    in.right = s.right->value;
    in.width = s.width;
    in.widthreal = s.widthreal;
    in.size = s.size;
    in.textsize = preview_->gettextsize();
    in.windowMinimumWidth = content()->minimumWidth();
    const WindowLayout::WidthResult r = WindowLayout::setwidth(in);
    if (!r.apply)
        return;
    // The right margin is held both in the style and in the slider, so a corrected value must go
    // to both.
    if (r.rightChanged) {
        s.right->value = r.right;
        stylePanel_->RSlider()->setValue(r.right);
    }
    preview_->aspectratio = r.aspectratio;
    // The window's frame adds to the content's maximum width.
    setMaximumWidth(r.maximumWidth + (width() - content()->width()));
    // setformat returns at once while the window is opening, so the size is set here too and not
    // left to that call.
    preview_->settextsize(in.textsize);
    setformat();
}

void Main::setEditorTextSize(qint32 size)
{
    titlelist_->setTextSize(size);
}

void Main::setPreviewTextSize(qint32 size)
{
    if (preview_->gettextsize() == size)
        return;
    // The layout runs after the new size is set and before the preview is formatted. The last call
    // is the preview's own setformat; Main::setformat would put the size from the preferences over
    // the one given here.
    preview_->settextsize(size);
    setlayout();
    preview_->setformat();
}

// Copies the document style into the preview and then redraws the current title with it. It does
// nothing while the window opens.
void Main::setformat()
{
    if (opening)
        return;
    const Subtitle &s = *style;
    preview_->textfont = s.font;
    // Must come before the spacing, which is scaled by the preview's text size.
    preview_->settextsize(Preferences::installed()->previewtextsize);
    preview_->bold = s.bold;
    preview_->italic = s.italic;
    preview_->underline = s.underline;
    preview_->textalign = s.halign;
    preview_->wrapmethod = s.wrapmethod;
    // Scales the spacing from the style's text size to the preview's: spacing 12 at size 48
    // becomes 12 * 20 / 48 = 5 at a preview size of 20. A size of zero would divide by zero, so
    // the preview then keeps its former spacing.
    if (s.size != 0)
        preview_->spacing = s.spacing * preview_->gettextsize() / s.size;
    if (!preview_->isHidden())
        preview_->setformat();
    if (!titlelist_->textControl().text().isEmpty())
        titlelist_->preview();
}

void Main::setlanguage()
{
    relabel();
    // The texts of this language in this platform's fonts.
    growToText();
}

// Sets the window's texts from the installed language. A key absent from the table mostly leaves
// the control's present text standing, and without a dictionary nothing is changed, not even the
// layout.
void Main::relabel()
{
    const LanguageTable *language = LanguageTable::installed();
    if (!language->languagedict)
        return;
    const Dictionary &table = *language->languagedict;
    const auto lookup = [&table](const QString &key) -> std::optional<QString> {
        QString text;
        if (!DictionaryExtensions::GetString(table, key, text))
            return std::nullopt;
        return text;
    };
    const auto caption = [&lookup](const char *key, auto *control) {
        if (const std::optional<QString> text = lookup(QString::fromLatin1(key)))
            control->setTitle(*text);
    };
    const auto buttonCaption = [&lookup](const char *key, auto *control) {
        if (const std::optional<QString> text = lookup(QString::fromLatin1(key)))
            control->setText(*text);
    };
    stylePanel_->relabel(table);
    caption("mainvideoformatgroup", groupBox5_);
    caption("mainfileformatgroup", groupBox6_);

    // Falls back to the English word instead of keeping the old one, since the movie heading is
    // built from it each time.
    pmovie = lookup(QStringLiteral("movie")).value_or(QStringLiteral("Movie"));
    // Rebuilt from the path, so a label of several words never accumulates.
    movieLabel_->settext(moviepath.isEmpty() ? pmovie : pmovie + QLatin1Char(' ') + moviepath);

    // Once a folder is chosen the button shows its path, which a caption would overwrite.
    if (folderpath.isEmpty())
        buttonCaption("mainexportfolderbutton", folderButton_);
    buttonCaption("moviesync", movie_->MovieSyncOption());
    const auto labelText = [&lookup](const char *key, StaticText2 *control) {
        if (const std::optional<QString> text = lookup(QString::fromLatin1(key)))
            control->settext(*text);
    };
    labelText("mainprefix", exportPrefixLabel_);
    labelText("movieframerate", movie_->StaticText7());
    labelText("movieoffset", movie_->StaticText4());
    labelText("movieposition", movie_->StaticText5());
    labelText("moviein", movie_->StaticText6());
    labelText("movieout", movie_->StaticText8());
    labelText("movieduration", movie_->MovieDurationTextLabel());
    labelText("moviestatus", movie_->StaticText10());
    // Without a movie the status shows its designed word, stopped.
    movie_->MovieStatusLabel()->settext(movie_->MoviePlayer1()->hasMovie() ? movie_->MoviePlayer1()->Status()
                                                           : Labels::text("moviestatusstop", "Stop"));
    // Needed after the texts, because the style and export headings are not set above: setlayout
    // builds them from the current labels.
    setlayout();
    // An open preview keeps its title's figures under the new heading.
    if (!previewDT_->isChecked() || !titlelist_->relabelPreview())
        previewLabel_->settext(Labels::GetLabel(QStringLiteral("Preview")));
}
