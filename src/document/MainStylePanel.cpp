// The document window's side of its style panel: what the panel sees of the
// document, the accessors of its controls that the window keeps, and the
// style's handlers of the window's own controls (the style section's
// triangle, the video standard and the preview).
#include "document/Main.h"

#include "controls/Canvas3.h"
#include "controls/PopUpMenu2.h"
#include "controls/DesignedLayout.h"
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
    stylePanel_ = new StylePanel(*styleDocument_, *timer1_, content());
    layout_->place(stylePanel_, stylePanel_->geometry());
}

void Main::growToText()
{
    layout_->fit();
    stylePanel_->growToText();
    // The panel stands across the window from its left edge.
    content()->setMinimumWidth(qMax(content()->minimumWidth(), stylePanel_->minimumWidth()));
}

QGroupBox *Main::GroupBox1() const { return stylePanel_->GroupBox1(); }
PopUpMenu2 *Main::FontMenu() const { return stylePanel_->FontMenu(); }
QCheckBox *Main::CheckBold() const { return stylePanel_->CheckBold(); }
QCheckBox *Main::CheckItalic() const { return stylePanel_->CheckItalic(); }
QCheckBox *Main::CheckUnderline() const { return stylePanel_->CheckUnderline(); }
PopUpMenu2 *Main::SizeMenu() const { return stylePanel_->SizeMenu(); }
PopUpMenu2 *Main::TextAlpha() const { return stylePanel_->TextAlpha(); }
PopUpMenu2 *Main::TextSoft() const { return stylePanel_->TextSoft(); }
QGroupBox *Main::GroupBox4() const { return stylePanel_->GroupBox4(); }
avxPNumber *Main::VSlider() const { return stylePanel_->VSlider(); }
StaticText2 *Main::VLabel() const { return stylePanel_->VLabel(); }
avxPNumber *Main::LSlider() const { return stylePanel_->LSlider(); }
StaticText2 *Main::LLabel() const { return stylePanel_->LLabel(); }
avxPNumber *Main::RSlider() const { return stylePanel_->RSlider(); }
StaticText2 *Main::RLabel() const { return stylePanel_->RLabel(); }
QGroupBox *Main::ShadowGroup() const { return stylePanel_->ShadowGroup(); }
PopUpMenu2 *Main::RectForm() const { return stylePanel_->RectForm(); }
UpDownArrows *Main::LittleArrows1() const { return stylePanel_->LittleArrows1(); }
UpDownArrows *Main::LittleArrows2() const { return stylePanel_->LittleArrows2(); }
UpDownArrows *Main::LittleArrows3() const { return stylePanel_->LittleArrows3(); }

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
        SetMovieFile(FileRef(moviepath));
    setwidth();
}
