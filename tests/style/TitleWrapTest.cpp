/*
 * Checks how TitleWrap turns a Subtitle and a preview size into wrapping settings, and how it
 * breaks text with them. forStyle() fills the font, spacing, method and canvas width, qfont()
 * makes the font from those fields, and lines() and twoLineText() wrap with the same state. The
 * fields are public, so the last test sets them directly and changes the width or method between
 * calls.
 */
#include "style/Subtitle.h"
#include "style/TitleLayout.h"
#include "style/TitleWrap.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TitleWrapOfAStyle, TakesFaceAndMethodFromTheStyleAndTheWidthFromThePreview)
{
    Subtitle style;
    style.font = QStringLiteral("Helvetica");
    style.bold = true;
    style.underline = true;
    style.size = 36;
    style.spacing = 6;
    style.wrapmethod = 1;
    // The preview's text size replaces the style's own 36, and the width is the aspect times that
    // size: 18.5 * 12 = 222.
    const TitleWrap wrap = TitleWrap::forStyle(style, 18.5, 12);
    EXPECT_EQ(wrap.font, QStringLiteral("Helvetica"));
    EXPECT_EQ(wrap.textsize, 12);
    EXPECT_TRUE(wrap.bold);
    EXPECT_FALSE(wrap.italic);
    EXPECT_TRUE(wrap.underline);
    EXPECT_DOUBLE_EQ(wrap.spacing, 2); // 6 pixels at 36 are 2 at 12
    EXPECT_EQ(wrap.wrapmethod, 1);
    EXPECT_EQ(wrap.width, 222);

    // A style of size 0 offers no ratio to scale the spacing by, so the spacing becomes 0 instead
    // of a division by zero.
    style.size = 0;
    EXPECT_EQ(TitleWrap::forStyle(style, 18.5, 12).spacing, 0);

    // The size is set in pixels, not points, so the font does not change with the resolution of
    // the device.
    const QFont font = wrap.qfont();
    EXPECT_EQ(font.family(), QStringLiteral("Helvetica"));
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
}

TEST(TitleWrapOfAStyle, CanvasWidthIsTheTruncatedProduct)
{
    // 20.25 * 10 = 202.5 gives 202. Negative and NaN products give 0, so a caller never gets a
    // negative width.
    const struct {
        double aspect;
        int textsize, width;
    } cases[] = {{35.5, 12, 426}, {20.25, 10, 202}, {0.1, 10, 1}, {0.05, 10, 0}, {-3, 10, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 10, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(TitleWrap::canvasWidth(c.aspect, c.textsize), c.width) << c.aspect << " x " << c.textsize;
}

TEST(TitleWrapOfAStyle, BreaksWhereTheFontRunsOutOfRoom)
{
    TitleWrap wrap;
    wrap.font = QStringLiteral("Helvetica");
    wrap.textsize = 20;
    wrap.wrapmethod = 1;
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog");
    // Measured apart from the wrap: the font on an image, as the canvas draws.
    QImage image(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(wrap.qfont(), &image);
    wrap.width = int(metrics.horizontalAdvance(text) / 2) + 30;

    const TitleLines lines = wrap.lines(text);
    EXPECT_FALSE(lines.secondline.isEmpty());
    EXPECT_EQ(lines.firstline + u' ' + lines.secondline, text);
    EXPECT_LT(metrics.horizontalAdvance(lines.firstline), wrap.width);
    EXPECT_EQ(wrap.twoLineText(text), lines.firstline + TitleLayout::lineEnd() + lines.secondline);

    // Wide enough, or not wrapping: the text's own lines.
    wrap.width = int(metrics.horizontalAdvance(text)) + 1;
    // The cast drops the fraction of the advance; the added pixel makes the canvas wider than the
    // text again.
    EXPECT_EQ(wrap.lines(text), (TitleLines{text, QString()}));
    wrap.width = 10;
    wrap.wrapmethod = 0;
    EXPECT_EQ(wrap.lines(QStringLiteral("one\rtwo\rthree")), (TitleLines{QStringLiteral("one"), QStringLiteral("two")}));
    // An unknown method does not wrap at all and hands back the lines passed in as the previous
    // ones.
    wrap.wrapmethod = 5;
    EXPECT_EQ(wrap.lines(text, {QStringLiteral("old"), QStringLiteral("lines")}),
              (TitleLines{QStringLiteral("old"), QStringLiteral("lines")}));
}

} // namespace
