#pragma once

#include "controls/DesignedLayout.h"
#include "platform/Color.h"

#include <QWidget>

class Dictionary;
class NumInput;
class PopUpMenu2;
class QCheckBox;
class QGroupBox;
class RGBSelect;
class ShadowSelect;
class StaticText2;
class StyleDocument;
class Subtitle;
class Timer;
class UpDownArrows;
class avxPNumber;
namespace WindowLayout {
struct Result;
}

// The document window's style panel: the popups, check boxes, colour
// swatches and position sliders with which the user edits the document's one
// style. Each control's handler, named after the control and its event,
// writes one field of the style and tells the document what depends on it
// (StyleDocument). The panel stands across the top of the window, behind
// its section header, so that its controls keep the window's designed places.
class StylePanel : public QWidget {
    Q_OBJECT
public:
    // The sliders arm widthTimer when they move.
    StylePanel(StyleDocument &document, Timer &widthTimer, QWidget *parent);

    // --- Control accessors ------------------------------------------------
    PopUpMenu2 *SpacingMenu() const { return spacingMenu_; }
    avxPNumber *RSlider() const { return rSlider_; }
    PopUpMenu2 *Bordersoft() const { return bordersoft_; }

    // --- What the window does with the panel ------------------------------
    // The controls' Open handlers, once the document has its style.
    void runOpenHandlers();
    // Shows the style in the controls. The selections run the change
    // handlers; the sliders are bound to the style's positions first.
    void showStyle();
    // The sliders take the style's frame size as their maxima, their values
    // clipped to it and their defaults from it.
    void fitPositionsToFrame();
    // Shows or hides every control of the panel and the panel with them.
    void showControls(bool visible);
    // The soft and shadow controls that the layout's formats allow.
    void enableControls(const WindowLayout::Result &layout);
    // The captions of the language table.
    void relabel(const Dictionary &table);
    // Grows the controls to their texts as the window does its own.
    void growToText();

    // --- Control handlers -------------------------------------------------
    void LittleArrows1_Up();
    void LittleArrows1_Down();
    void LittleArrows2_Down();
    void LittleArrows2_Up();
    void LittleArrows3_Up();
    void LittleArrows3_Down();
    void FontMenu_Change();
    void FontMenu_Open();
    void CheckBold_Action();
    void CheckItalic_Action();
    void CheckUnderline_Action();
    void TextColorBox_ColorChange(Color colour);
    void SizeMenu_Change();
    void SizeMenu_Open();
    void TextAlpha_Open();
    void TextAlpha_Change();
    void TextSoft_Open();
    void TextSoft_Change();
    void LeadingMenu_Open();
    void LeadingMenu_Change();
    void SpacingMenu_Change();
    void SpacingMenu_Open();
    void ValignMenu_Open();
    void ValignMenu_Change();
    void VSlider_ValueHasChanged();
    void HalignMenu_Change();
    void HalignMenu_Open();
    void LSlider_ValueHasChanged();
    void RSlider_ValueHasChanged();
    void WrapMenu_Open();
    void WrapMenu_Change();
    void BorderColorBox_ColorChange(Color colour);
    void BorderWidth_Open();
    void BorderWidth_Change();
    void BorderAlpha_Open();
    void BorderAlpha_Change();
    void Bordersoft_Open();
    void Bordersoft_Change();
    void ShadowMarker_MouseUp(int x, int y);
    void RectColorBox_ColorChange(Color colour);
    void ShadowSoft_Change();
    void ShadowSoft_Open();
    void ShadowAlpha_Open();
    void ShadowAlpha_Change();
    void ShadowColorBox_ColorChange(Color colour);
    void RectSoft_Open();
    void RectSoft_Change();
    void RectAlpha_Change();
    void RectAlpha_Open();
    void RectForm_Change();
    void RectForm_Open();

private:
    void createControls();
    void createArrows();
    void connectHandlers();
    Subtitle &editedStyle() const;
    // The size menu's Other row: a size of the user's own through NumInput.
    void AskTextSize();
    void TextSizeEntered(const NumInput &dialog);
    // Selects the box form row of the style's form without raising Change.
    void showBoxForm();
    // Selects the first size row of that number without raising Change.
    bool SelectSizeRow(int size);
    // Marks the size menu's Other row.
    static constexpr int kOtherSizeRole = Qt::UserRole;

    StyleDocument &document_;
    Timer &widthTimer_;
    DesignedLayout layout_;

    QGroupBox *groupBox1_ = nullptr;
    PopUpMenu2 *fontMenu_ = nullptr;
    QCheckBox *checkBold_ = nullptr;
    QCheckBox *checkItalic_ = nullptr;
    QCheckBox *checkUnderline_ = nullptr;
    RGBSelect *textColorBox_ = nullptr;
    PopUpMenu2 *sizeMenu_ = nullptr;
    PopUpMenu2 *textAlpha_ = nullptr;
    PopUpMenu2 *textSoft_ = nullptr;
    PopUpMenu2 *leadingMenu_ = nullptr;
    PopUpMenu2 *spacingMenu_ = nullptr;
    QGroupBox *groupBox4_ = nullptr;
    PopUpMenu2 *valignMenu_ = nullptr;
    avxPNumber *vSlider_ = nullptr;
    StaticText2 *vLabel_ = nullptr;
    StaticText2 *staticText1_ = nullptr;
    QGroupBox *groupBox3_ = nullptr;
    PopUpMenu2 *halignMenu_ = nullptr;
    avxPNumber *lSlider_ = nullptr;
    StaticText2 *lLabel_ = nullptr;
    avxPNumber *rSlider_ = nullptr;
    StaticText2 *rLabel_ = nullptr;
    PopUpMenu2 *wrapMenu_ = nullptr;
    StaticText2 *lTextLabel_ = nullptr;
    StaticText2 *staticText3_ = nullptr;
    QGroupBox *groupBox2_ = nullptr;
    RGBSelect *borderColorBox_ = nullptr;
    PopUpMenu2 *borderWidth_ = nullptr;
    PopUpMenu2 *borderAlpha_ = nullptr;
    PopUpMenu2 *bordersoft_ = nullptr;
    ShadowSelect *shadowMarker_ = nullptr;
    RGBSelect *rectColorBox_ = nullptr;
    QGroupBox *shadowGroup_ = nullptr;
    PopUpMenu2 *shadowSoft_ = nullptr;
    PopUpMenu2 *shadowAlpha_ = nullptr;
    RGBSelect *shadowColorBox_ = nullptr;
    QGroupBox *groupBox8_ = nullptr;
    PopUpMenu2 *rectSoft_ = nullptr;
    PopUpMenu2 *rectAlpha_ = nullptr;
    PopUpMenu2 *rectForm_ = nullptr;
    UpDownArrows *littleArrows1_ = nullptr;
    UpDownArrows *littleArrows2_ = nullptr;
    UpDownArrows *littleArrows3_ = nullptr;
};
