// The style panel's controls: where they stand, how they show the style, the
// layout and the language.
#include "document/StylePanel.h"

#include "controls/ControlPlacement.h"
#include "controls/PopUpMenu2.h"
#include "controls/RGBSelect.h"
#include "controls/ShadowSelect.h"
#include "controls/StaticText2.h"
#include "controls/UpDownArrows.h"
#include "controls/avxPNumber.h"
#include "dialogs/NumInput.h"
#include "document/MainPopupSelection.h"
#include "document/StyleDocument.h"
#include "document/WindowControls.h"
#include "document/WindowLayout.h"
#include "platform/Interaction.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Value.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"

#include <QCheckBox>
#include <QGroupBox>

#include <cmath>
#include <optional>

using namespace WindowControls;
using ControlPlacement::named;

namespace {

// The panel's height: the groups' bottom edge in the window's design.
constexpr int kHeight = 131;

// Fills the menu's rows again and selects, silently, the row it had: the
// rows stand for the same values in every language.
template <typename Fill>
void refillKeepingRow(PopUpMenu2 &menu, Fill fill)
{
    // Read before the fill, which replaces the rows and with them the selection. A menu with
    // nothing selected gives -1, and setting -1 again leaves it that way.
    const int row = menu.currentIndex();
    fill();
    // Putting the row back is no choice by the user; the blocker keeps it from reaching the Change
    // handlers, which would treat it as an edit of the style.
    const QSignalBlocker blocker(&menu);
    menu.setCurrentIndex(row);
}

// The arrow pairs share one column and one size, so only the top differs. They start hidden and
// appear when showControls makes the panel's controls visible.
UpDownArrows *arrows(DesignedLayout &layout, int top)
{
    auto *control = place(layout, new UpDownArrows(layout.window()), 594, top, 13, 24);
    control->hide();
    return control;
}

// The set argument is the QFont setter to switch on, so one helper serves bold, italic and
// underline. The font is copied, changed and set back, because a widget hands out its font
// read-only.
void setFontStyle(QWidget *control, void (QFont::*set)(bool))
{
    QFont font = control->font();
    (font.*set)(true);
    control->setFont(font);
}

} // namespace

// The parent must exist, since its width sets the panel's. The controls are made before they are
// connected, as the connections need their pointers. The menus have no rows of their own yet:
// runOpenHandlers fills them, and showStyle then selects in them.
StylePanel::StylePanel(StyleDocument &document, Timer &widthTimer, QWidget *parent)
    : QWidget(parent), document_(document), widthTimer_(widthTimer),
      layout_(this, QSize(parent->width(), kHeight), kLayoutChoices)
{
    // The section header, made after the panel, stands in front of it.
    setGeometry(0, 0, parent->width(), kHeight);
    // Keep this order: connectHandlers uses the pointers that createControls sets, and
    // createArrows makes and connects its own three controls afterwards.
    createControls();
    connectHandlers();
    createArrows();
}

// Numbers are left, top, width and height in the panel's design. The Text group starts at 21 and
// is 110 high, so it ends at 131, which is kHeight; a group reaching lower would need a higher
// panel. Controls use the panel's coordinates, not those of the group box around them, so moving a
// group means moving its controls as well.
void StylePanel::createControls()
{
    groupBox1_ = named(groupBox(layout_, QStringLiteral("Text"), 21, 21, 185, 110), "GroupBox1");
    fontMenu_ = named(popup(layout_, 28, 39, 100), "FontMenu");
    // Font names are of any length: the open menu shows them whole.
    layout_.keepWidth(fontMenu_);
    checkBold_ = named(checkBox(layout_, QStringLiteral("B"), 31, 60, 27, 14), "CheckBold");
    checkItalic_ = named(checkBox(layout_, QStringLiteral("I"), 63, 60, 33, 15), "CheckItalic");
    checkUnderline_ = named(checkBox(layout_, QStringLiteral("U"), 95, 60, 30, 15), "CheckUnderline");
    textColorBox_ = named(place(layout_, new RGBSelect(this), 160, 108, 32, 15), "TextColorBox");
    sizeMenu_ = named(popup(layout_, 132, 39, 70), "SizeMenu");
    textAlpha_ = named(popup(layout_, 132, 61, 70), "TextAlpha");
    textSoft_ = named(popup(layout_, 132, 83, 70), "TextSoft");
    leadingMenu_ = named(popup(layout_, 30, 106, 95), "LeadingMenu");
    spacingMenu_ = popup(layout_, 30, 83, 95);
    groupBox4_ = named(groupBox(layout_, QStringLiteral("Vertical Position"), 464, 88, 228, 43), "GroupBox4");
    valignMenu_ = named(popup(layout_, 613, 108, 75), "ValignMenu");
    // The number fields are only placed here. Range, default, bound value, label and timer come
    // with the AvxPNumber calls in showStyle.
    vSlider_ = named(place(layout_, new avxPNumber(this), 481, 108, 80, 17), "VSlider");
    vLabel_ = named(label(layout_, QStringLiteral("0"), 554, 108, 35, 14, true), "VLabel");
    staticText1_ = label(layout_, QStringLiteral("Y"), 470, 110, 28, 13);
    groupBox3_ = groupBox(layout_, QStringLiteral("Horizontal Position"), 463, 21, 228, 68);
    halignMenu_ = named(popup(layout_, 612, 40, 75), "HalignMenu");
    lSlider_ = named(place(layout_, new avxPNumber(this), 480, 42, 80, 17), "LSlider");
    lLabel_ = named(label(layout_, QStringLiteral("0"), 555, 38, 35, 17, true), "LLabel");
    rSlider_ = named(place(layout_, new avxPNumber(this), 480, 67, 80, 17), "RSlider");
    rLabel_ = named(label(layout_, QStringLiteral("0"), 555, 64, 35, 18, true), "RLabel");
    wrapMenu_ = named(popup(layout_, 612, 65, 75), "WrapMenu");
    lTextLabel_ = label(layout_, QStringLiteral("L"), 468, 41, 73, 13);
    staticText3_ = label(layout_, QStringLiteral("R"), 468, 66, 28, 13);
    groupBox2_ = groupBox(layout_, QStringLiteral("Border"), 209, 21, 80, 110);
    borderColorBox_ = place(layout_, new RGBSelect(this), 243, 108, 32, 15);
    borderWidth_ = named(popup(layout_, 214, 61, 70), "BorderWidth");
    borderAlpha_ = named(popup(layout_, 214, 39, 70), "BorderAlpha");
    bordersoft_ = popup(layout_, 214, 84, 70);
    shadowMarker_ = place(layout_, new ShadowSelect(this), 301, 82, 40, 40);
    rectColorBox_ = place(layout_, new RGBSelect(this), 423, 108, 32, 15);
    shadowGroup_ = named(groupBox(layout_, QStringLiteral("Shadow"), 291, 21, 91, 110), "ShadowGroup");
    shadowSoft_ = named(popup(layout_, 297, 61, 70), "ShadowSoft");
    shadowAlpha_ = named(popup(layout_, 297, 39, 70), "ShadowAlpha");
    shadowColorBox_ = place(layout_, new RGBSelect(this), 344, 108, 32, 15);
    groupBox8_ = groupBox(layout_, QString::fromUtf8("Box"), 384, 21, 78, 110);
    rectSoft_ = named(popup(layout_, 388, 84, 70), "RectSoft");
    rectAlpha_ = named(popup(layout_, 388, 39, 70), "RectAlpha");
    rectForm_ = named(popup(layout_, 388, 61, 70), "RectForm");

    setFontStyle(checkBold_, &QFont::setBold);
    setFontStyle(checkItalic_, &QFont::setItalic);
    setFontStyle(checkUnderline_, &QFont::setUnderline);
}

// One connection for each control that edits the style. The arrows are missing because they do not
// exist yet at this point; createArrows connects them.
void StylePanel::connectHandlers()
{
    connect(fontMenu_, &PopUpMenu2::Change, this, &StylePanel::FontMenu_Change);
    // The toggled signal is sent on any change of state, also one made by setChecked in code, so
    // showStyle can reach these three handlers too.
    connect(checkBold_, &QCheckBox::toggled, this, &StylePanel::CheckBold_Action);
    connect(checkItalic_, &QCheckBox::toggled, this, &StylePanel::CheckItalic_Action);
    connect(checkUnderline_, &QCheckBox::toggled, this, &StylePanel::CheckUnderline_Action);
    connect(textColorBox_, &RGBSelect::ColorChange, this, &StylePanel::TextColorBox_ColorChange);
    connect(sizeMenu_, &PopUpMenu2::Change, this, &StylePanel::SizeMenu_Change);
    connect(textAlpha_, &PopUpMenu2::Change, this, &StylePanel::TextAlpha_Change);
    connect(textSoft_, &PopUpMenu2::Change, this, &StylePanel::TextSoft_Change);
    connect(leadingMenu_, &PopUpMenu2::Change, this, &StylePanel::LeadingMenu_Change);
    connect(spacingMenu_, &PopUpMenu2::Change, this, &StylePanel::SpacingMenu_Change);
    connect(valignMenu_, &PopUpMenu2::Change, this, &StylePanel::ValignMenu_Change);
    connect(vSlider_, &avxPNumber::ValueHasChanged, this, &StylePanel::VSlider_ValueHasChanged);
    connect(halignMenu_, &PopUpMenu2::Change, this, &StylePanel::HalignMenu_Change);
    connect(lSlider_, &avxPNumber::ValueHasChanged, this, &StylePanel::LSlider_ValueHasChanged);
    connect(rSlider_, &avxPNumber::ValueHasChanged, this, &StylePanel::RSlider_ValueHasChanged);
    connect(wrapMenu_, &PopUpMenu2::Change, this, &StylePanel::WrapMenu_Change);
    connect(borderColorBox_, &RGBSelect::ColorChange, this, &StylePanel::BorderColorBox_ColorChange);
    connect(borderWidth_, &PopUpMenu2::Change, this, &StylePanel::BorderWidth_Change);
    connect(borderAlpha_, &PopUpMenu2::Change, this, &StylePanel::BorderAlpha_Change);
    connect(bordersoft_, &PopUpMenu2::Change, this, &StylePanel::Bordersoft_Change);
    // The shadow marker reports when the mouse is released, so a drag ends in one change rather
    // than many.
    connect(shadowMarker_, &ShadowSelect::MouseUp, this, &StylePanel::ShadowMarker_MouseUp);
    connect(rectColorBox_, &RGBSelect::ColorChange, this, &StylePanel::RectColorBox_ColorChange);
    connect(shadowSoft_, &PopUpMenu2::Change, this, &StylePanel::ShadowSoft_Change);
    connect(shadowAlpha_, &PopUpMenu2::Change, this, &StylePanel::ShadowAlpha_Change);
    connect(shadowColorBox_, &RGBSelect::ColorChange, this, &StylePanel::ShadowColorBox_ColorChange);
    connect(rectSoft_, &PopUpMenu2::Change, this, &StylePanel::RectSoft_Change);
    connect(rectAlpha_, &PopUpMenu2::Change, this, &StylePanel::RectAlpha_Change);
    connect(rectForm_, &PopUpMenu2::Change, this, &StylePanel::RectForm_Change);
}

// The tops sit 2 above the number fields they stand beside: 40 for lSlider_ at 42, 65 for rSlider_
// at 67 and 106 for vSlider_ at 108. If a field moves, its arrows have to move with it.
void StylePanel::createArrows()
{
    littleArrows1_ = named(arrows(layout_, 40), "LittleArrows1");
    littleArrows2_ = named(arrows(layout_, 65), "LittleArrows2");
    littleArrows3_ = named(arrows(layout_, 106), "LittleArrows3");
    connect(littleArrows1_, &UpDownArrows::Up, this, &StylePanel::LittleArrows1_Up);
    connect(littleArrows1_, &UpDownArrows::Down, this, &StylePanel::LittleArrows1_Down);
    connect(littleArrows2_, &UpDownArrows::Up, this, &StylePanel::LittleArrows2_Up);
    connect(littleArrows2_, &UpDownArrows::Down, this, &StylePanel::LittleArrows2_Down);
    connect(littleArrows3_, &UpDownArrows::Up, this, &StylePanel::LittleArrows3_Up);
    connect(littleArrows3_, &UpDownArrows::Down, this, &StylePanel::LittleArrows3_Down);
}

// Fills the panel's menus with their rows. It has to run before showStyle, which can only select
// rows that are there. A new menu needs its Open handler here, and in relabel as well if its rows
// carry words.
void StylePanel::runOpenHandlers()
{
    FontMenu_Open();
    SizeMenu_Open();
    TextAlpha_Open();
    TextSoft_Open();
    LeadingMenu_Open();
    SpacingMenu_Open();
    ValignMenu_Open();
    HalignMenu_Open();
    WrapMenu_Open();
    BorderWidth_Open();
    BorderAlpha_Open();
    Bordersoft_Open();
    ShadowSoft_Open();
    ShadowAlpha_Open();
    RectSoft_Open();
    RectAlpha_Open();
    RectForm_Open();
}

// Copies the style into the controls, in one direction except for the right margin, which may be
// corrected in the style itself. The menus must be filled already. Values are matched by text, by
// number or by row, depending on how the style stores them.
void StylePanel::showStyle()
{
    Subtitle &s = editedStyle();
    using namespace MainPopupSelection;
    // The right position must lie beyond the left one. With both at 300 the right becomes 301,
    // written into the style before the number fields take their values.
    if (s.right->value <= s.left->value)
        s.right->value = s.left->value + 1;
    // The fields get the style's own number objects, not copies. The third argument is the
    // default: in a 1920 by 1080 frame that is 192 for left, 1728 for right and 810 for the
    // vertical position. fitPositionsToFrame uses the same shares, so change both together.
    lSlider_->AvxPNumber(0, s.width, int(std::trunc(0.1 * s.width)), s.left, lLabel_, &widthTimer_);
    rSlider_->AvxPNumber(0, s.width, int(std::trunc(0.9 * s.width)), s.right, rLabel_, &widthTimer_);
    vSlider_->AvxPNumber(0, s.height, int(std::trunc(0.75 * s.height)), s.ver, vLabel_, &widthTimer_);
    // A font that is not installed is reported, but its name stays in the style, so showing a
    // document does not change its font.
    if (!selectByText(*fontMenu_, s.font)) {
        Interaction::current().message(
            Labels::text("mainfontmissing", "The font ^1 is not installed.", {s.font}));
    }
    // A size the menu lacks gets a row of its own at the end, which is then selected. A style of
    // size 37, for example, still shows 37 and not some other row.
    if (!selectByNumber(*sizeMenu_, s.size)) {
        sizeMenu_->addItem(QString::number(s.size));
        sizeMenu_->setListIndex(sizeMenu_->count() - 1);
    }
    checkBold_->setChecked(s.bold);
    checkItalic_->setChecked(s.italic);
    checkUnderline_->setChecked(s.underline);
    textColorBox_->selcolor(s.textc);
    // The style keeps opacity as a fraction while the menu rows count in percent, so 0.5 looks for
    // the row 50. The same holds for border, shadow and box.
    selectByNumber(*textAlpha_, s.textalpha * 100);
    selectByNumber(*textSoft_, s.textsoft);
    selectByNumber(*leadingMenu_, s.leading);
    selectByNumber(*spacingMenu_, s.spacing);
    selectByNumber(*borderAlpha_, s.borderalpha * 100);
    selectByNumber(*borderWidth_, s.borderwidth);
    selectByNumber(*bordersoft_, s.bordersoft);
    borderColorBox_->selcolor(s.borderc);
    selectByNumber(*shadowAlpha_, s.shadowalpha * 100);
    selectByNumber(*shadowSoft_, s.shadowsoft);
    shadowMarker_->Shadowselect(s.shadowx, s.shadowy);
    shadowColorBox_->selcolor(s.shadowc);
    selectByNumber(*rectAlpha_, s.rectalpha * 100);
    selectByNumber(*rectSoft_, s.rectsoft);
    rectColorBox_->selcolor(s.rectc);
    showBoxForm();
    // These three settings are stored as row positions, not as texts or amounts. Changing the
    // order of the rows in their menus would change what existing styles mean.
    selectByRow(*halignMenu_, s.halign);
    selectByRow(*valignMenu_, s.valign);
    selectByRow(*wrapMenu_, s.wrapmethod);
}

// For a new frame size: the ranges and defaults follow the frame, and positions beyond the new
// edge are pulled back to it. Positions inside the frame keep their value, so they are not scaled.
// It writes to the style but does not call styleChanged.
void StylePanel::fitPositionsToFrame()
{
    Subtitle &s = editedStyle();
    const auto clip = [](avxPNumber &slider, avxNumber &number, int maximum, double share) {
        // The new maximum comes first, so the value set below is judged by the new range. Going
        // from width 1920 to 1280, a left position of 1500 becomes 1280, one of 192 stays, and the
        // left default becomes 128.
        slider.setMaximum(maximum);
        number.value = qMin(number.value, maximum);
        slider.setValue(number.value);
        slider.defaultValue = int(std::trunc(maximum * share));
    };
    clip(*lSlider_, *s.left, s.width, 0.1);
    clip(*rSlider_, *s.right, s.width, 0.9);
    clip(*vSlider_, *s.ver, s.height, 0.75);
}

// Sets each control as well as the panel. In Qt a child hidden on its own stays hidden when its
// parent is shown, so the arrows, which are created hidden, would never appear if they were left
// out of this list. Add new controls here too.
void StylePanel::showControls(bool visible)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             groupBox1_, fontMenu_, sizeMenu_, checkBold_, checkItalic_, checkUnderline_, textColorBox_,
             textAlpha_, textSoft_, leadingMenu_, spacingMenu_, groupBox2_, borderAlpha_, bordersoft_,
             borderWidth_, borderColorBox_, shadowAlpha_, shadowSoft_, shadowColorBox_, shadowMarker_,
             rectAlpha_, rectForm_, rectSoft_, rectColorBox_, shadowGroup_, groupBox8_, groupBox3_, groupBox4_,
             staticText1_, lTextLabel_, staticText3_, halignMenu_, lSlider_, lLabel_, rSlider_, rLabel_,
             valignMenu_, wrapMenu_, vSlider_, vLabel_, littleArrows1_, littleArrows2_, littleArrows3_})
        control->setVisible(visible);
    // Hidden, the panel leaves the sections below it free to take its place.
    setVisible(visible);
}

// Only applies decisions already made in the layout result; which setting switches what is not
// decided here.
void StylePanel::enableControls(const WindowLayout::Result &layout)
{
    // The controls are switched one by one along with the group. The color box, for one, is a
    // child of the panel and not of the group box, so disabling the group alone would not reach
    // it.
    shadowGroup_->setEnabled(layout.shadowGroupEnabled);
    shadowAlpha_->setEnabled(layout.shadowGroupEnabled);
    shadowSoft_->setEnabled(layout.shadowGroupEnabled);
    shadowColorBox_->setEnabled(layout.shadowGroupEnabled);
    textSoft_->setEnabled(layout.textSoftEnabled);
    bordersoft_->setEnabled(layout.borderSoftEnabled);
    rectSoft_->setEnabled(layout.rectSoftEnabled);
    // The marker has a flag of its own and can differ from the rest of the shadow group.
    shadowMarker_->setEnabled(layout.shadowMarkerEnabled);
}

// Puts the table's words on the panel while the style and the selected rows stay as they are. A
// key the table lacks leaves the present caption, so a partial table changes only what it covers.
void StylePanel::relabel(const Dictionary &table)
{
    // Wraps the out-parameter call so that a missing key is an empty optional, which differs from
    // a key whose text is empty.
    const auto lookup = [&table](const char *key) -> std::optional<QString> {
        QString text;
        if (!DictionaryExtensions::GetString(table, QString::fromLatin1(key), text))
            return std::nullopt;
        return text;
    };
    // The vertical group takes the level's caption after its own, when the table has it.
    for (const auto &[key, group] : {std::pair{"maintextgroup", groupBox1_}, {"mainbordergroup", groupBox2_},
                                     {"mainshadowgroup", shadowGroup_}, {"mainboxgroup", groupBox8_},
                                     {"mainhorizontalgroup", groupBox3_}, {"mainverticalgroup", groupBox4_},
                                     {"mainlevel", groupBox4_}}) {
        // The pairs run in the order listed, so for groupBox4_ the text of mainlevel, coming last,
        // replaces that of mainverticalgroup.
        if (const std::optional<QString> text = lookup(key))
            group->setTitle(*text);
    }
    for (const auto &[key, box] : {std::pair{"maincheckbold", checkBold_}, {"maincheckitalic", checkItalic_},
                                   {"maincheckunderline", checkUnderline_}}) {
        if (const std::optional<QString> text = lookup(key))
            box->setText(*text);
    }
    // The row for a size of one's own is found by its data role, as its text changes with the
    // language. The size menu is not refilled like the others, so a row added for an unusual size
    // survives; only this one text is exchanged.
    if (const int other = sizeMenu_->findData(true, kOtherSizeRole); other >= 0) {
        if (const std::optional<QString> text = lookup("Other"))
            sizeMenu_->setItemText(other, *text);
    }
    // Rows that carry words of the table are filled again.
    using Open = void (StylePanel::*)();
    using Row = std::pair<PopUpMenu2 *, Open>;
    // Each pair joins a menu to the handler that fills it. Font and size menus are left out, and
    // the box form menu follows separately below.
    for (const Row &row :
         {Row{textAlpha_, &StylePanel::TextAlpha_Open}, {textSoft_, &StylePanel::TextSoft_Open},
          {leadingMenu_, &StylePanel::LeadingMenu_Open}, {spacingMenu_, &StylePanel::SpacingMenu_Open},
          {halignMenu_, &StylePanel::HalignMenu_Open}, {valignMenu_, &StylePanel::ValignMenu_Open},
          {wrapMenu_, &StylePanel::WrapMenu_Open}, {borderWidth_, &StylePanel::BorderWidth_Open},
          {borderAlpha_, &StylePanel::BorderAlpha_Open}, {bordersoft_, &StylePanel::Bordersoft_Open},
          {shadowAlpha_, &StylePanel::ShadowAlpha_Open}, {shadowSoft_, &StylePanel::ShadowSoft_Open},
          {rectAlpha_, &StylePanel::RectAlpha_Open}, {rectSoft_, &StylePanel::RectSoft_Open}})
        refillKeepingRow(*row.first, [this, open = row.second] { (this->*open)(); });
    // Each lookup runs only if the one before succeeded, so the menu is refilled with all three
    // words or not at all. The rows then stand as one, two, fixed, which is not the order of the
    // lookups; the kept row number depends on that row order.
    const std::optional<QString> fixed = lookup("mainboxformfixed");
    const std::optional<QString> one = fixed ? lookup("mainboxform1rect") : std::nullopt;
    const std::optional<QString> two = one ? lookup("mainboxform2rect") : std::nullopt;
    if (two)
        refillKeepingRow(*rectForm_, [&] { rectForm_->Init(QStringList{*one, *two, *fixed}); });
}

// Widens controls to fit their captions. The font menu is exempt, because createControls told the
// layout to keep its width.
void StylePanel::growToText()
{
    layout_.fit();
}

// Asks the document on each call, so the panel never holds on to a style the document may have
// exchanged.
Subtitle &StylePanel::editedStyle() const
{
    return document_.editedStyle();
}

// --- Text size of one's own ----------------------------------------------------------

void StylePanel::AskTextSize()
{
    // The dialog is a shared instance, so the panel neither creates nor deletes it. The answer is
    // handled in the callback passed to ShowModalWithin, not after that call.
    NumInput *dialog = NumInput::instance();
    dialog->Ask(Labels::GetLabel(QStringLiteral("EnterValue")), Labels::GetLabel(QStringLiteral("TextSize")));
    // The dialog belongs to the window while it is shown, so it cannot
    // answer after the window is gone.
    dialog->ShowModalWithin(window(), [this, dialog] {
        // The answer is read while the dialog is still open; Close comes after its value and
        // button have been used.
        TextSizeEntered(*dialog);
        dialog->Close();
    });
}

// Takes the dialog's answer in three ways: a cancel or an unusable size restores the menu, OK
// stores the size, and any other button changes nothing.
void StylePanel::TextSizeEntered(const NumInput &dialog)
{
    // Fractions are cut, not rounded: 36.9 gives 36, and 0.5 gives 0, which the next test treats
    // like a cancel.
    const qint32 size = Numbers::toInt32(std::trunc(dialog.value));
    if (size < 1 || Text::equalsIgnoreCase(dialog.ButtonPressed, QStringLiteral("CancelButton"))) {
        // The style still has its old size, so the menu is put back on that row instead of staying
        // on the one that opened the dialog.
        SelectSizeRow(editedStyle().size);
        return;
    }
    if (!Text::equalsIgnoreCase(dialog.ButtonPressed, QStringLiteral("OKButton")))
        return;
    editedStyle().size = size;
    // A size without a row is added at the end and selected, as showStyle does. The blocker keeps
    // the menu from announcing a change, since the size is already stored and is reported once
    // below.
    if (!SelectSizeRow(size)) {
        const QSignalBlocker blocker(sizeMenu_);
        sizeMenu_->addItem(QString::number(size));
        sizeMenu_->setCurrentIndex(sizeMenu_->count() - 1);
    }
    // The text size affects both the text format and the preview's line width, so both flags are
    // passed, 1 | 2 = 3. The window's layout does not depend on it.
    document_.styleChanged(StyleDocument::Format | StyleDocument::Width);
}
