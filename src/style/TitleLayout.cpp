/*
 * Turns a style and a title's text into line widths, start columns and a block rectangle, then
 * draws both lines into a supersampled picture of that block. The constructor does all the
 * measuring and placing; workingPixels and drawPattern read its results, so they need the same
 * style it was given. Measuring and drawing share one font and one scaled spacing, so the drawn
 * lines match the measured widths. The pixel budget is tested before measuring and again before
 * drawing.
 */
#include "style/TitleLayout.h"

#include "platform/InputLimits.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/PatternScratch.h"
#include "style/QuickDrawCalls.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using Numbers::clampToInt32;
using Numbers::toInt32;

namespace {

QString trimmedRight(const QString &line)
{
    qsizetype n = line.size();
    while (n > 0 && line[n - 1].isSpace())
        --n;
    return line.left(n);
}

} // namespace

const QString &TitleLayout::lineEnd()
{
    static const QString cr = QStringLiteral("\r");
    return cr;
}

QFont TitleLayout::supersampledFont(const Subtitle &style)
{
    QFont font(style.font);
    // Antialiasing 4 and size 30 give 120; the floor of 1 is there because Qt rejects pixel sizes
    // of zero or less.
    font.setPixelSize(std::max(1, clampToInt32(qint64(style.antialiasing) * style.size)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Grey coverage only: colour fringes would differ per channel.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

TitleLayout::TitleLayout(const Subtitle &style, const QString &text, Variant variant)
{
    const QStringList lines = Text::toCR(text).split(lineEnd());
    // value() gives an empty string for a missing index, so a one-line title leaves line2 empty;
    // later lines are dropped.
    line1 = lines.value(0);
    line2 = lines.value(1);
    if (variant == Variant::Fast) {
        line1 = trimmedRight(line1);
        line2 = trimmedRight(line2);
    }

    const int size = style.size;
    const double leading = style.leading;
    f = double(qint64(style.antialiasing) * style.widthreal) / style.width;

    const int v = style.ver->value;
    switch (style.valign) {
    case 0: Y = clampToInt32(qint64(v) + size); break;
    case 1: Y = twoLines() ? v : toInt32(v + (size + leading) / 2); break;
    case 2: Y = twoLines() ? toInt32(v - (size + leading)) : v; break;
    default: Y = 0; break;
    }

    const double soft = double(style.borderwidth) + style.textsoft + style.bordersoft
                        + style.rectsoft + style.shadowsoft;
    // The shadow offset counts by its absolute value, as the same room is kept on both sides
    // whichever way the shadow falls.
    mx = toInt32(double(qint64(size) * style.widthreal) / style.width
                 + std::fabs(double(style.shadowx)) + soft);
    my = toInt32(std::fabs(double(style.shadowy)) + soft);

    const double lm = style.left->value;
    const double rm = style.right->value;
    const bool fixedBox = variant == Variant::Main && (style.rectform == 3 || style.rectform == 4);
    T = toInt32(Y - size * 1.3 - my);
    B = toInt32(std::min(Y + size * 1.5 + my, style.height - 2.0));

    // A block past the pixel budget before any text is in it is never
    // measured: measuring at a huge font size alone takes seconds.
    BW = fixedBox ? clampToInt32(qint64(int(rm)) - int(lm)) : clampToInt32(2 * qint64(mx));
    BH = clampToInt32(qint64(B) - T);
    // BW is still the width without text here. If that alone is over budget, w1 and w2 stay 0, BW
    // comes out below as the same figure, and drawPattern refuses the block too.
    if (workingPixels(style) <= double(InputLimits::maxRenderPixels)) {
        QImage measuring(10, 10, QImage::Format_RGB32);
        QPainter surface(&measuring);
        surface.setFont(supersampledFont(style));
        w1 = QuickDrawCalls::StringWidthWithSpace(surface, line1, f * style.spacing);
        w2 = QuickDrawCalls::StringWidthWithSpace(surface, line2, f * style.spacing, line1);
    }

    const double centre = lm / 2 + rm / 2;
    switch (style.halign) {
    case 0: x1 = x2 = int(lm); break;
    case 1:
        // With margins 100 and 900, w1 1200 and f 3, the line is 400 wide in the frame and starts
        // at 300.
        x1 = toInt32(centre - (w1 / f) / 2);
        x2 = toInt32(centre - (w2 / f) / 2);
        break;
    case 2:
        x1 = toInt32(rm - w1 / f);
        x2 = toInt32(rm - w2 / f);
        break;
    case 3: x1 = x2 = toInt32(centre - (std::max(w1, w2) / f) / 2); break;
    default: x1 = x2 = 0; break;
    }

    L = toInt32(double(std::min(x1, x2)) - mx);
    R = toInt32(std::max(x1 + w1 / f, x2 + w2 / f) + mx);
    if (fixedBox) {
        L = int(lm);
        R = int(rm);
    }
    BW = clampToInt32(qint64(R) - L);
    BH = clampToInt32(qint64(B) - T);
}

// For BW 400, BH 100, f 3 and antialiasing 4 this is 1200 x 400 + 10 x 40000 = 880000. Negative
// sizes count as 0, so two of them cannot multiply into a positive area.
double TitleLayout::workingPixels(const Subtitle &style) const
{
    // The fill, layer and border stamp pictures with their masks, the block
    // pattern, the border coverage, and the filters' work arrays. In double:
    // the factors of an unclamped style could overflow any integer.
    constexpr double blockPictures = 10;
    const double patternWidth = std::max(0, toInt32(BW * f));
    const double patternHeight = std::max(0.0, double(BH) * style.antialiasing);
    const double block = double(std::max(0, BW)) * std::max(0, BH);
    return patternWidth * patternHeight + blockPictures * block;
}

Picture TitleLayout::drawPattern(const Subtitle &style, QRect *nonWhite) const
{
    if (workingPixels(style) > double(InputLimits::maxRenderPixels))
        return {};
    const int aa = style.antialiasing;
    PatternScratch &scratch = PatternScratch::ofThisThread();
    QImage canvas = scratch.canvas(toInt32(BW * f), clampToInt32(qint64(BH) * aa));
    if (canvas.isNull())
        return {};
    QRect touched; // white outside, as the canvas came
    {
        // The inner scope ends the painter before the canvas is lent out.
        QPainter surface(&canvas);
        surface.setFont(supersampledFont(style));
        surface.setPen(Qt::black);
        const double spacing = f * style.spacing;
        QuickDrawCalls::DrawStringWithSpace(surface, line1, toInt32(f * (double(x1) - L)),
                                            clampToInt32(qint64(aa) * (qint64(style.size) + my)), spacing, {},
                                            &touched);
        QuickDrawCalls::DrawStringWithSpace(surface, line2, toInt32(f * (double(x2) - L)),
                                            toInt32(aa * (2.0 * style.size + style.leading + my)),
                                            spacing, line1, &touched);
    }
    QRect drawn;
    const Picture pattern = scratch.lend(canvas, touched, drawn);
    if (nonWhite)
        *nonWhite = drawn;
    return pattern;
}
