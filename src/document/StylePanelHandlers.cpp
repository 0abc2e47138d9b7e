// The style panel's handlers: each writes one field of the document style,
// marks the document changed and refreshes what depends on the field.
#include "document/StylePanel.h"

#include "controls/PopUpMenu2.h"
#include "controls/ShadowSelect.h"
#include "controls/avxPNumber.h"
#include "document/MainPopupSelection.h"
#include "document/StyleDocument.h"
#include "platform/Fonts.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"

#include <QCheckBox>
#include <QFontDatabase>

#include <algorithm>
#include <cmath>

using MainPopupSelection::selectedNumber;

namespace {

// Flags for styleChanged, or-ed together where one field touches several things, as in Format |
// Width. A call with 0 still reports the change but names none of the three.
constexpr int Format = StyleDocument::Format;
constexpr int Width = StyleDocument::Width;
constexpr int Layout = StyleDocument::Layout;

QString label(const QString &key)
{
    return Labels::GetLabel(key);
}

QStringList numberRows(int from, int to)
{
    QStringList rows;
    for (int n = from; n <= to; ++n)
        rows << QString::number(n);
    return rows;
}

// Eleven rows, 0% to 100% in steps of ten. The alpha handlers divide the row's number by 100, so
// choosing 70% stores 0.7.
QStringList levelRows()
{
    QStringList rows{QStringLiteral("0% ") + label(QStringLiteral("Level"))};
    for (int n = 10; n <= 100; n += 10)
        rows << QString::number(n) + QLatin1Char('%');
    return rows;
}

QStringList softRows()
{
    return QStringList{QStringLiteral("0 ") + label(QStringLiteral("Soft"))} + numberRows(1, 8);
}

// The first row is -2, so a row's index is not its value: with to = 24 there are 27 rows, and 5
// stands at index 7. The handlers of these menus therefore go by the number in the row.
QStringList signedRows(const QString &zeroKey, int to)
{
    return QStringList{QStringLiteral("-2"), QStringLiteral("-1"), QStringLiteral("0 ") + label(zeroKey)}
        + numberRows(1, to);
}

// The handlers of these menus store the row's index, so the order of the keys fixes what a stored
// value means. Inserting or moving a key would give existing styles another alignment or wrapping.
QStringList labelRows(std::initializer_list<const char *> keys)
{
    QStringList rows;
    for (const char *key : keys)
        rows << label(QString::fromLatin1(key));
    return rows;
}

// An Int32 field takes the whole part of the row's number.
qint32 wholeNumber(const PopUpMenu2 &menu)
{
    return Numbers::toInt32(std::trunc(selectedNumber(menu)));
}

} // namespace

// --- Text group -----------------------------------------------------------------

void StylePanel::FontMenu_Open()
{
    // The classic names the application maps onto installed fonts (Helvetica,
    // Times, ...) count as installed, so documents that name them open
    // without a warning.
    QStringList rows = QFontDatabase::families();
    for (const QString &name : Fonts::substitutedNames()) {
        // Compared without regard to case, so a mapped name that is already a family gets no
        // second row. The others follow the installed families.
        if (!rows.contains(name, Qt::CaseInsensitive))
            rows << name;
    }
    fontMenu_->Init(rows);
}

void StylePanel::FontMenu_Change()
{
    // A row that names the style's font in other letter case leaves the
    // style's spelling, which files and exports carry.
    if (!Text::equalsIgnoreCase(editedStyle().font, fontMenu_->currentText()))
        editedStyle().font = fontMenu_->currentText();
    document_.styleChanged(Format);
    document_.showStyleFont();
}

void StylePanel::CheckBold_Action()
{
    editedStyle().bold = checkBold_->isChecked();
    document_.styleChanged(Format);
}

void StylePanel::CheckItalic_Action()
{
    editedStyle().italic = checkItalic_->isChecked();
    document_.styleChanged(Format);
}

void StylePanel::CheckUnderline_Action()
{
    editedStyle().underline = checkUnderline_->isChecked();
    document_.styleChanged(Format);
}

void StylePanel::TextColorBox_ColorChange(Color colour)
{
    // The opacity is a field of its own, textalpha, so a new colour leaves it as it was.
    editedStyle().textc = colour;
    document_.styleChanged(Format);
}

void StylePanel::SizeMenu_Open()
{
    QStringList rows;
    for (int size : {24, 27, 30, 33, 36, 40, 44, 48, 54, 60, 72, 84, 96, 108, 120, 132, 144})
        rows << QString::number(size);
    // Other has to stay the last row, because the mark below goes to index rows.size() - 1: after
    // 17 sizes and the separator that is index 18.
    rows << QStringLiteral("-") << label(QStringLiteral("Other"));
    sizeMenu_->Init(rows);
    // Known by its mark, not its text, which a change of language rewrites.
    sizeMenu_->setItemData(int(rows.size()) - 1, true, kOtherSizeRole);
}

void StylePanel::SizeMenu_Change()
{
    const bool other = sizeMenu_->currentData(kOtherSizeRole).toBool();
    const double number = selectedNumber(*sizeMenu_);
    // The Other row is ruled out before its number counts, so digits in its translated text cannot
    // be taken for a size. A row with neither the mark nor a number above 0 falls through to the
    // end.
    if (!other && number > 0) {
        editedStyle().size = Numbers::toInt32(std::trunc(number));
        document_.styleChanged(Format | Width);
        return;
    }
    if (other) {
        AskTextSize();
        return;
    }
    // The separator: the menu goes back to the row of the style's size.
    SelectSizeRow(editedStyle().size);
}

bool StylePanel::SelectSizeRow(int size)
{
    // Without the blocker, moving the selection would come back through SizeMenu_Change, which
    // writes the style and reports a change that the user did not make.
    const QSignalBlocker blocker(sizeMenu_);
    for (int row = 0; row < sizeMenu_->count(); ++row) {
        // The first row with the number wins. A size without a row, such as 50 among those of
        // SizeMenu_Open, gives false and leaves the selection where it was.
        if (Text::leadingNumber(sizeMenu_->itemText(row)) == size) {
            sizeMenu_->setCurrentIndex(row);
            return true;
        }
    }
    return false;
}

void StylePanel::TextAlpha_Open()
{
    textAlpha_->Init(levelRows());
}

void StylePanel::TextAlpha_Change()
{
    editedStyle().textalpha = selectedNumber(*textAlpha_) / 100;
    document_.styleChanged(Format);
}

void StylePanel::TextSoft_Open()
{
    textSoft_->Init(softRows());
}

void StylePanel::TextSoft_Change()
{
    editedStyle().textsoft = wholeNumber(*textSoft_);
    document_.styleChanged(Format);
}

void StylePanel::LeadingMenu_Open()
{
    leadingMenu_->Init(signedRows(QStringLiteral("Leading"), 24));
}

void StylePanel::LeadingMenu_Change()
{
    // Leading and spacing take the row's number without cutting it to a whole one, as the soft
    // fields do, and the rows below zero store negative values.
    editedStyle().leading = selectedNumber(*leadingMenu_);
    document_.styleChanged(Format);
}

void StylePanel::SpacingMenu_Open()
{
    spacingMenu_->Init(signedRows(QStringLiteral("Spacing"), 12));
}

void StylePanel::SpacingMenu_Change()
{
    editedStyle().spacing = selectedNumber(*spacingMenu_);
    document_.styleChanged(Format);
}

// --- Placement -------------------------------------------------------------------

void StylePanel::HalignMenu_Open()
{
    halignMenu_->Init(labelRows({"Left", "Center", "Right", "Center Left"}));
}

void StylePanel::HalignMenu_Change()
{
    // The index is the stored value: 0 Left, 1 Center, 2 Right, 3 Center Left.
    editedStyle().halign = halignMenu_->currentIndex();
    document_.styleChanged(Width);
}

void StylePanel::WrapMenu_Open()
{
    wrapMenu_->Init(labelRows({"NoWrap", "SimpleWrap", "SmartWrap"}));
}

void StylePanel::WrapMenu_Change()
{
    editedStyle().wrapmethod = wrapMenu_->currentIndex();
    document_.styleChanged(Width);
}

void StylePanel::ValignMenu_Open()
{
    valignMenu_->Init(labelRows({"Top", "Center", "Bottom"}));
}

void StylePanel::ValignMenu_Change()
{
    editedStyle().valign = valignMenu_->currentIndex();
    // Vertical alignment passes no flag, where horizontal alignment and wrapping both report
    // Width.
    document_.styleChanged(0);
}

void StylePanel::LSlider_ValueHasChanged()
{
    // The three slider handlers write no field themselves: the sliders are bound to the style's
    // positions, so only the change is left to report.
    document_.styleChanged(0);
}

void StylePanel::RSlider_ValueHasChanged()
{
    document_.styleChanged(0);
}

void StylePanel::VSlider_ValueHasChanged()
{
    document_.styleChanged(0);
}

void StylePanel::LittleArrows1_Up()
{
    // The arrows move the slider and not the style, so a step of 1 takes the same path as any
    // other change of the slider's value. The first pair steps lSlider_, the second rSlider_ and
    // the third vSlider_.
    lSlider_->setValue(lSlider_->value() + 1);
}

void StylePanel::LittleArrows1_Down()
{
    lSlider_->setValue(lSlider_->value() - 1);
}

void StylePanel::LittleArrows2_Up()
{
    rSlider_->setValue(rSlider_->value() + 1);
}

void StylePanel::LittleArrows2_Down()
{
    rSlider_->setValue(rSlider_->value() - 1);
}

void StylePanel::LittleArrows3_Up()
{
    vSlider_->setValue(vSlider_->value() + 1);
}

void StylePanel::LittleArrows3_Down()
{
    vSlider_->setValue(vSlider_->value() - 1);
}

// --- Border, box and shadow -------------------------------------------------------

void StylePanel::BorderColorBox_ColorChange(Color colour)
{
    editedStyle().borderc = colour;
    document_.styleChanged(Format);
}

void StylePanel::BorderWidth_Open()
{
    borderWidth_->Init(QStringList{QStringLiteral("0 ") + label(QStringLiteral("Width"))} + numberRows(1, 12));
}

void StylePanel::BorderWidth_Change()
{
    editedStyle().borderwidth = wholeNumber(*borderWidth_);
    document_.styleChanged(Format);
}

void StylePanel::BorderAlpha_Open()
{
    borderAlpha_->Init(levelRows());
}

void StylePanel::BorderAlpha_Change()
{
    editedStyle().borderalpha = selectedNumber(*borderAlpha_) / 100;
    // Border and box opacity report Layout besides Format; text and shadow opacity report Format
    // alone.
    document_.styleChanged(Format | Layout);
}

void StylePanel::Bordersoft_Open()
{
    bordersoft_->Init(softRows());
}

void StylePanel::Bordersoft_Change()
{
    editedStyle().bordersoft = wholeNumber(*bordersoft_);
    document_.styleChanged(Format);
}

void StylePanel::RectColorBox_ColorChange(Color colour)
{
    editedStyle().rectc = colour;
    document_.styleChanged(Format);
}

void StylePanel::RectAlpha_Open()
{
    rectAlpha_->Init(levelRows());
}

void StylePanel::RectAlpha_Change()
{
    editedStyle().rectalpha = selectedNumber(*rectAlpha_) / 100;
    document_.styleChanged(Format | Layout);
}

void StylePanel::RectSoft_Open()
{
    rectSoft_->Init(softRows());
}

void StylePanel::RectSoft_Change()
{
    editedStyle().rectsoft = wholeNumber(*rectSoft_);
    document_.styleChanged(Format);
}

void StylePanel::RectForm_Open()
{
    rectForm_->Init(QStringList{QStringLiteral("1 Rect"), QStringLiteral("2 Rect"), QStringLiteral("Fixed")});
    // New rows need the style's form selected again. This reads the style, so the document must
    // have one before the Open handlers run.
    showBoxForm();
}

void StylePanel::showBoxForm()
{
    // The rows stand for 1, 2 and 3; the renderer draws 4 as 3. Showing the
    // form writes nothing, so a stored 4 stays 4.
    const QSignalBlocker blocker(rectForm_);
    // Forms count from 1 and rows from 0: form 2 selects row 1, while 3 and 4 both select row 2.
    // The clamp also keeps a form below 1 on the first row.
    rectForm_->setCurrentIndex(std::clamp(editedStyle().rectform, 1, 3) - 1);
}

void StylePanel::RectForm_Change()
{
    // The reverse of showBoxForm: row 2, Fixed, stores 3. A stored 4 is thus lost once the user
    // picks another row.
    editedStyle().rectform = rectForm_->currentIndex() + 1;
    document_.styleChanged(Format);
}

void StylePanel::ShadowColorBox_ColorChange(Color colour)
{
    editedStyle().shadowc = colour;
    document_.styleChanged(Format);
}

void StylePanel::ShadowAlpha_Open()
{
    shadowAlpha_->Init(levelRows());
}

void StylePanel::ShadowAlpha_Change()
{
    editedStyle().shadowalpha = selectedNumber(*shadowAlpha_) / 100;
    document_.styleChanged(Format);
}

void StylePanel::ShadowSoft_Open()
{
    shadowSoft_->Init(softRows());
}

void StylePanel::ShadowSoft_Change()
{
    editedStyle().shadowsoft = wholeNumber(*shadowSoft_);
    document_.styleChanged(Format);
}

void StylePanel::ShadowMarker_MouseUp(int, int)
{
    // The offset comes from the marker's own position, not from the mouse coordinates passed in.
    // It is measured from textCorner: a marker 3 to the right of it gives x = 3, one 3 to the left
    // gives -3.
    const int x = shadowMarker_->oldx - ShadowSelect::textCorner;
    const int y = shadowMarker_->oldy - ShadowSelect::textCorner;
    // A click that leaves the marker in place must not mark the document as changed.
    if (x == editedStyle().shadowx && y == editedStyle().shadowy)
        return;
    editedStyle().shadowx = x;
    editedStyle().shadowy = y;
    document_.styleChanged(0);
}
