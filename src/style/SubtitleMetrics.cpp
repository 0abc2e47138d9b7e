/*
 * Measures fonts by drawing or laying out sample text. The row measures scan a drawn "Tg" for ink,
 * while line height and characters per line come from Qt's font metrics and the measured width of
 * ten letters.
 */
#include "style/Subtitle.h"

#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "style/QuickDrawCalls.h"
#include "style/avxNumber.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

using Numbers::toInt32;

namespace {

// First and last rows (from the top) of a 2size x 2size picture that hold a
// pixel other than white, after "Tg" is drawn with its baseline at row
// size; -1 each when there is none.
void inkRows(const QString &fontName, int fontSize, int &first, int &last)
{
    first = last = -1;
    // Computed in 64 bits so that doubling cannot overflow. The largest size measured is 16383;
    // beyond it, first and last stay -1.
    const qint64 side = 2 * qint64(fontSize);
    if (fontSize <= 0 || side > 32767)
        return;
    Picture picture(static_cast<int>(side), static_cast<int>(side));
    if (picture.isNull())
        return;
    {
        // The inner block ends the painter before the pixel rows are read.
        QPainter surface(&picture.image());
        QFont font(fontName);
        font.setPixelSize(fontSize);
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
        surface.setFont(font);
        surface.setPen(Qt::black);
        surface.drawText(QPointF(0, fontSize), QStringLiteral("Tg"));
    }
    auto inked = [&](int y) {
        const QRgb *row = picture.colourLine(y);
        for (int x = 0; x < picture.width(); ++x)
            if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu)
                return true;
        return false;
    };
    for (int y = 0; y < picture.height() && first < 0; ++y)
        if (inked(y))
            first = y;
    for (int y = picture.height() - 1; y >= 0 && last < 0; --y)
        if (inked(y))
            last = y;
}

} // namespace

void Subtitle::GetTopBottom(const QString &fontName, int fontSize, int &topRow, int &bottomRow) const
{
    int first = -1, last = -1;
    inkRows(fontName, fontSize, first, last);
    // At size 40 with ink in rows 11 to 49, this gives 5.4 cut to 5, and 51.8 cut to 51 below.
    topRow = toInt32(first - fontSize * 0.14);
    bottomRow = toInt32(last + fontSize * 0.07);
}

int Subtitle::GetTsize(const QString &fontName, int fontSize) const
{
    int first = -1, last = -1;
    inkRows(fontName, fontSize, first, last);
    // Rows above the ink plus rows below the baseline: 11 + (49 - 40) = 20 at size 40. Without ink
    // the result is negative.
    return Numbers::clampToInt32(qint64(first) + last - fontSize);
}

int Subtitle::TextHeight() const
{
    QFont textFont(font);
    // Qt accepts only pixel sizes above zero.
    textFont.setPixelSize(std::max(1, size));
    QImage surface(10, 10, QImage::Format_RGB32);
    return QFontMetrics(textFont, &surface).lineSpacing();
}

int Subtitle::CalculateCharactersPerLine() const
{
    QImage measuring(10, 10, QImage::Format_RGB32);
    QPainter surface(&measuring);
    QFont textFont(font);
    textFont.setPixelSize(std::max(1, size));
    textFont.setBold(bold);
    textFont.setItalic(italic);
    textFont.setUnderline(underline);
    surface.setFont(textFont);
    const QString tenLetters = QStringLiteral("nnnnnnnnnn");
    const int w = QuickDrawCalls::StringWidthWithSpace(surface, tenLetters, spacing);
    // An area 600 wide and ten letters measuring 250 give 24. Spacing is part of the measured
    // width, so wider spacing lowers the count.
    return toInt32((double(right->value) - left->value) * 10 / w);
}
