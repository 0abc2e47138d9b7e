// The style panel of the document window: each handler writes one field of
// the document style, marks the document changed and refreshes what depends
// on the field.
#include "document/Main.h"

#include "controls/Canvas3.h"
#include "controls/PopUpMenu2.h"
#include "controls/ShadowSelect.h"
#include "controls/avxPNumber.h"
#include "document/MainPopupSelection.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/Preferences.h"
#include "style/Subtitle.h"
#include "support/Labels.h"
#include "titles/EditTitle.h"

#include <QCheckBox>
#include <QFontDatabase>

#include <cmath>

using MainPopupSelection::selectedNumber;

namespace {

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

QStringList signedRows(const QString &zeroKey, int to)
{
    return QStringList{QStringLiteral("-2"), QStringLiteral("-1"), QStringLiteral("0 ") + label(zeroKey)}
        + numberRows(1, to);
}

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

void Main::FontMenu_Open()
{
    // The classic names the application maps onto installed fonts (Helvetica,
    // Times, ...) count as installed, so documents that name them open
    // without a warning.
    QStringList rows = QFontDatabase::families();
    for (const QString &name : QFont::substitutions()) {
        if (!rows.contains(name, Qt::CaseInsensitive))
            rows << name;
    }
    fontMenu_->Init(rows);
}

void Main::FontMenu_Change()
{
    style->font = fontMenu_->currentText();
    changed();
    setformat();
    const int start = titlelist_->textControl().selStart();
    const int length = titlelist_->textControl().selLength();
    QFont font = titlelist_->font();
    font.setFamily(style->font);
    titlelist_->setFont(font);
    titlelist_->textControl().setSelection(start, length);
}

void Main::CheckBold_Action()
{
    style->bold = checkBold_->isChecked();
    changed();
    setformat();
}

void Main::CheckItalic_Action()
{
    style->italic = checkItalic_->isChecked();
    changed();
    setformat();
}

void Main::CheckUnderline_Action()
{
    style->underline = checkUnderline_->isChecked();
    changed();
    setformat();
}

void Main::TextColorBox_ColorChange(Color colour)
{
    style->textc = colour;
    changed();
}

void Main::SizeMenu_Open()
{
    QStringList rows;
    for (int size : {24, 27, 30, 33, 36, 40, 44, 48, 54, 60, 72, 84, 96, 108, 120, 132, 144})
        rows << QString::number(size);
    rows << QStringLiteral("-") << label(QStringLiteral("Other"));
    sizeMenu_->Init(rows);
}

void Main::SizeMenu_Change()
{
    const bool other = Text::equalsIgnoreCase(sizeMenu_->currentText(), label(QStringLiteral("Other")));
    const double number = selectedNumber(*sizeMenu_);
    if (!other && number > 0) {
        style->size = Numbers::toInt32(std::trunc(number));
        setformat();
        setwidth();
        changed();
        return;
    }
    if (other) {
        AskTextSize();
        return;
    }
    // The separator: the menu goes back to the row of the style's size.
    SelectSizeRow(style->size);
}

bool Main::SelectSizeRow(int size)
{
    const QSignalBlocker blocker(sizeMenu_);
    for (int row = 0; row < sizeMenu_->count(); ++row) {
        if (Text::leadingNumber(sizeMenu_->itemText(row)) == size) {
            sizeMenu_->setCurrentIndex(row);
            return true;
        }
    }
    return false;
}

void Main::TextAlpha_Open()
{
    textAlpha_->Init(levelRows());
}

void Main::TextAlpha_Change()
{
    style->textalpha = selectedNumber(*textAlpha_) / 100;
    changed();
    setformat();
}

void Main::TextSoft_Open()
{
    textSoft_->Init(softRows());
}

void Main::TextSoft_Change()
{
    style->textsoft = wholeNumber(*textSoft_);
    changed();
    setformat();
}

void Main::LeadingMenu_Open()
{
    leadingMenu_->Init(signedRows(QStringLiteral("Leading"), 24));
}

void Main::LeadingMenu_Change()
{
    style->leading = selectedNumber(*leadingMenu_);
    changed();
    setformat();
}

void Main::SpacingMenu_Open()
{
    spacingMenu_->Init(signedRows(QStringLiteral("Spacing"), 12));
}

void Main::SpacingMenu_Change()
{
    style->spacing = selectedNumber(*spacingMenu_);
    changed();
    setformat();
}

void Main::StyleDT_Action()
{
    setlayout();
}

// --- Placement -------------------------------------------------------------------

void Main::HalignMenu_Open()
{
    halignMenu_->Init(labelRows({"Left", "Center", "Right", "Center Left"}));
}

void Main::HalignMenu_Change()
{
    style->halign = halignMenu_->currentIndex();
    changed();
    setwidth();
}

void Main::WrapMenu_Open()
{
    wrapMenu_->Init(labelRows({"NoWrap", "SimpleWrap", "SmartWrap"}));
}

void Main::WrapMenu_Change()
{
    style->wrapmethod = wrapMenu_->currentIndex();
    changed();
    setwidth();
}

void Main::ValignMenu_Open()
{
    valignMenu_->Init(labelRows({"Top", "Center", "Bottom"}));
}

void Main::ValignMenu_Change()
{
    style->valign = valignMenu_->currentIndex();
    changed();
}

void Main::LSlider_ValueHasChanged()
{
    changed();
}

void Main::RSlider_ValueHasChanged()
{
    changed();
}

void Main::VSlider_ValueHasChanged()
{
    changed();
}

void Main::LittleArrows1_Up()
{
    lSlider_->setValue(lSlider_->value() + 1);
}

void Main::LittleArrows1_Down()
{
    lSlider_->setValue(lSlider_->value() - 1);
}

void Main::LittleArrows2_Up()
{
    rSlider_->setValue(rSlider_->value() + 1);
}

void Main::LittleArrows2_Down()
{
    rSlider_->setValue(rSlider_->value() - 1);
}

void Main::LittleArrows3_Up()
{
    vSlider_->setValue(vSlider_->value() + 1);
}

void Main::LittleArrows3_Down()
{
    vSlider_->setValue(vSlider_->value() - 1);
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
    Subtitle &s = *style;
    s.setstandard(videoFormatMenu_->currentText());
    MonitorStandardChanged();
    const auto clip = [](avxPNumber &slider, avxNumber &number, int maximum, double share) {
        slider.setMaximum(maximum);
        number.value = qMin(number.value, maximum);
        slider.setValue(number.value);
        slider.defaultValue = int(std::trunc(maximum * share));
    };
    clip(*lSlider_, *s.left, s.width, 0.1);
    clip(*rSlider_, *s.right, s.width, 0.9);
    clip(*vSlider_, *s.ver, s.height, 0.75);
    changed();
    // Attached again, the movie takes the player size of the new standard.
    if (!moviepath.isEmpty())
        SetMovieFile(FileRef(moviepath));
    setwidth();
}

// --- Border, box and shadow -------------------------------------------------------

void Main::BorderColorBox_ColorChange(Color colour)
{
    style->borderc = colour;
    changed();
}

void Main::BorderWidth_Open()
{
    borderWidth_->Init(QStringList{QStringLiteral("0 ") + label(QStringLiteral("Width"))} + numberRows(1, 12));
}

void Main::BorderWidth_Change()
{
    style->borderwidth = wholeNumber(*borderWidth_);
    changed();
    setformat();
}

void Main::BorderAlpha_Open()
{
    borderAlpha_->Init(levelRows());
}

void Main::BorderAlpha_Change()
{
    style->borderalpha = selectedNumber(*borderAlpha_) / 100;
    changed();
    setformat();
    setlayout();
}

void Main::Bordersoft_Open()
{
    bordersoft_->Init(softRows());
}

void Main::Bordersoft_Change()
{
    style->bordersoft = wholeNumber(*bordersoft_);
    changed();
    setformat();
}

void Main::RectColorBox_ColorChange(Color colour)
{
    style->rectc = colour;
    changed();
}

void Main::RectAlpha_Open()
{
    rectAlpha_->Init(levelRows());
}

void Main::RectAlpha_Change()
{
    style->rectalpha = selectedNumber(*rectAlpha_) / 100;
    changed();
    setformat();
    setlayout();
}

void Main::RectSoft_Open()
{
    rectSoft_->Init(softRows());
}

void Main::RectSoft_Change()
{
    style->rectsoft = wholeNumber(*rectSoft_);
    changed();
    setformat();
}

void Main::RectForm_Open()
{
    rectForm_->Init(QStringList{QStringLiteral("1 Rect"), QStringLiteral("2 Rect"), QStringLiteral("Fixed")});
    const QSignalBlocker blocker(rectForm_);
    rectForm_->setCurrentIndex(qMax(style->rectform - 1, 0));
}

void Main::RectForm_Change()
{
    style->rectform = rectForm_->currentIndex() + 1;
    changed();
    setformat();
}

void Main::ShadowColorBox_ColorChange(Color colour)
{
    style->shadowc = colour;
    changed();
}

void Main::ShadowAlpha_Open()
{
    shadowAlpha_->Init(levelRows());
}

void Main::ShadowAlpha_Change()
{
    style->shadowalpha = selectedNumber(*shadowAlpha_) / 100;
    changed();
    setformat();
}

void Main::ShadowSoft_Open()
{
    shadowSoft_->Init(softRows());
}

void Main::ShadowSoft_Change()
{
    style->shadowsoft = wholeNumber(*shadowSoft_);
    changed();
    setformat();
}

void Main::ShadowMarker_MouseUp(int, int)
{
    const int x = shadowMarker_->oldx - ShadowSelect::textCorner;
    const int y = shadowMarker_->oldy - ShadowSelect::textCorner;
    if (x == style->shadowx && y == style->shadowy)
        return;
    style->shadowx = x;
    style->shadowy = y;
    changed();
}
