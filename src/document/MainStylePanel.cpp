// The document window's side of its style panel: what the panel sees of the
// document, and the style's handlers of the window's own controls (the style
// section's triangle, the video standard and the preview).
#include "document/Main.h"

#include "controls/Canvas3.h"
#include "controls/ControlPlacement.h"
#include "controls/PopUpMenu2.h"
#include "controls/DesignedLayout.h"
#include "document/MovieSection.h"
#include "document/StyleDocument.h"
#include "document/StylePanel.h"
#include "platform/Text.h"
#include "shell/Preferences.h"
#include "style/Subtitle.h"
#include "titles/EditTitle.h"

namespace {

// The document as its style panel sees it.
class PanelDocument final : public StyleDocument {
public:
    explicit PanelDocument(Main &window) : window_(window) {}

    Subtitle &editedStyle() override { return *window_.style; }

    void styleChanged(int refresh) override
    {
        window_.HasChanged(true);
        if (refresh & Format)
            window_.setformat();
        if (refresh & Width)
            window_.setwidth();
        if (refresh & Layout)
            window_.setlayout();
    }

    void showStyleFont() override
    {
        EditTitle &titlelist = *window_.Titlelist();
        const int start = titlelist.textControl().selStart();
        const int length = titlelist.textControl().selLength();
        QFont font = titlelist.font();
        font.setFamily(window_.style->font);
        titlelist.setFont(font);
        titlelist.textControl().setSelection(start, length);
    }

private:
    Main &window_;
};

} // namespace

void Main::CreateStylePanel()
{
    styleDocument_ = std::make_unique<PanelDocument>(*this);
    stylePanel_ = ControlPlacement::named(new StylePanel(*styleDocument_, *timer1_, content()), "stylePanel");
    layout_->place(stylePanel_, stylePanel_->geometry());
}

void Main::growToText()
{
    layout_->fit();
    stylePanel_->growToText();
    // The panel stands across the window from its left edge.
    content()->setMinimumWidth(qMax(content()->minimumWidth(), stylePanel_->minimumWidth()));
}

void Main::StyleDT_Action()
{
    setlayoutKeepingTitleList();
}

// --- Preview ----------------------------------------------------------------------

void Main::Preview_Open()
{
    preview_->settextsize(Preferences::installed()->previewtextsize);
}

int Main::Preview_Textsizeevent()
{
    return Preferences::installed()->previewtextsize;
}

// --- Video standard ----------------------------------------------------------------

void Main::VideoFormatMenu_Open()
{
    videoFormatMenu_->Init(Subtitle::standardNames());
}

void Main::VideoFormatMenu_Change()
{
    const bool standardChanged = !Text::equalsIgnoreCase(style->standard, videoFormatMenu_->currentText());
    style->setstandard(videoFormatMenu_->currentText());
    MonitorStandardChanged();
    stylePanel_->fitPositionsToFrame();
    changed();
    // Attached again, the movie takes the player size of the new standard;
    // the same standard keeps the movie where it stands.
    if (standardChanged && !moviepath.isEmpty())
        movie_->SetMovieFile(FileRef(moviepath));
    setwidth();
}
