/*
 * Checks where TitleLayout puts one or two title lines and the box around them. Each test fills a
 * Subtitle, constructs a layout from it and reads the finished positions. Horizontal results
 * depend on the fonts at hand, so measured() repeats the width call and the test divides by f to
 * get back to picture pixels. Vertical positions, empty text and fixed boxes are compared with
 * plain numbers.
 */
#include "style/TitleLayout.h"

#include "style/QuickDrawCalls.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The widths the layout must use: the tagged drawing's own measure.
int measured(const Subtitle &style, const QString &line, const QString &before = {})
{
    // The image only serves as a device to measure on, so its size does not matter. It is declared
    // before the painter because the painter is destroyed first and must not outlive its device.
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter surface(&image);
    surface.setFont(TitleLayout::supersampledFont(style));
    // The font is enlarged, so the spacing has to grow with it: at f = 4.2667 a spacing of 1.5
    // becomes 6.4.
    const double f = 4.0 * style.widthreal / style.width;
    return QuickDrawCalls::StringWidthWithSpace(surface, line, f * style.spacing, before);
}

} // namespace

TEST(TitleLayout, PalDefaults)
{
    Subtitle style;
    const TitleLayout one(style, QStringLiteral("Hello"));
    EXPECT_DOUBLE_EQ(one.f, 4.0 * 768 / 720);
    EXPECT_EQ(one.mx, 42);
    EXPECT_EQ(one.my, 4);
    EXPECT_EQ(one.Y, 450);
    EXPECT_EQ(one.T, 399);
    EXPECT_EQ(one.B, 508);
    EXPECT_EQ(one.BH, 109);
    EXPECT_EQ(one.drawPattern(style).height(), 436);

    // A second line moves Y up by 18, and T and B follow, so the box still reaches 51 above Y and
    // 58 below it.
    const TitleLayout two(style, QStringLiteral("Hello\rworld"));
    EXPECT_EQ(two.Y, 432);
    EXPECT_EQ(two.T, 381);
    EXPECT_EQ(two.B, 490);
    EXPECT_EQ(two.line2, QStringLiteral("world"));
}

TEST(TitleLayout, Lines)
{
    Subtitle style;
    // Both \n and \r\n end a line, tags stay in the text, and a third line is dropped.
    const TitleLayout three(style, QStringLiteral("a<i>b\nc\r\nd"));
    EXPECT_EQ(three.line1, QStringLiteral("a<i>b"));
    EXPECT_EQ(three.line2, QStringLiteral("c"));
    const TitleLayout fast(style, QStringLiteral("a  \rb \t"), TitleLayout::Variant::Fast);
    EXPECT_EQ(fast.line1, QStringLiteral("a"));
    EXPECT_EQ(fast.line2, QStringLiteral("b"));
}

TEST(TitleLayout, EmptyTextIsANarrowBlockAtTheCentre)
{
    Subtitle style;
    const TitleLayout empty(style, QString());
    EXPECT_EQ(empty.w1, 0);
    // With no width to centre, both lines start at 360, halfway between 72 and 648, and the box is
    // the margin of 42 on either side.
    EXPECT_EQ(empty.x1, 360);
    EXPECT_EQ(empty.x2, 360);
    EXPECT_EQ(empty.L, 318);
    EXPECT_EQ(empty.R, 402);
    EXPECT_EQ(empty.BW, 84);
}

TEST(TitleLayout, VerticalReference)
{
    // The offsets from ver are multiples of 18: valign 0 adds 36, valign 1 adds 18 for one line
    // and nothing for two, valign 2 subtracts 36 for two lines. An unknown valign gives 0,
    // whatever ver is.
    const struct { int valign, ver; bool two; int Y; } cases[] = {
        {0, 100, false, 136}, {0, 100, true, 136},
        {1, 100, false, 118}, {1, 100, true, 100},
        {2, 100, false, 100}, {2, 100, true, 64},
        {5, 100, false, 0},   {-1, 100, true, 0},
    };
    for (const auto &c : cases) {
        Subtitle style;
        style.valign = c.valign;
        style.ver->value = c.ver;
        const TitleLayout layout(style, c.two ? QStringLiteral("a\rb") : QStringLiteral("a"));
        EXPECT_EQ(layout.Y, c.Y) << c.valign << " " << c.two;
    }
    // The box may rise above the picture, so T goes negative.
    Subtitle top;
    top.valign = 0;
    top.ver->value = 0;
    EXPECT_EQ(TitleLayout(top, QStringLiteral("x")).T, -14);
    Subtitle low;
    // The bottom is limited: Y would be 560 + 18 = 578 and the box would end near 636, but B stops
    // at 574.
    low.ver->value = 560;
    EXPECT_EQ(TitleLayout(low, QStringLiteral("x")).B, 574);
}

TEST(TitleLayout, HorizontalAlignment)
{
    const QString l1 = QStringLiteral("A longer first line"), l2 = QStringLiteral("short");
    Subtitle style;
    style.spacing = 1.5;
    const double f = 4.0 * 768 / 720;
    const int w1 = measured(style, l1), w2 = measured(style, l2, l1);
    ASSERT_GT(w1, w2);
    const struct { int halign, x1, x2; } cases[] = {
        {0, 72, 72},
        {1, int(360 - (w1 / f) / 2), int(360 - (w2 / f) / 2)},
        {2, int(648 - w1 / f), int(648 - w2 / f)},
        {3, int(360 - (w1 / f) / 2), int(360 - (w1 / f) / 2)},
        {4, 0, 0},
    };
    for (const auto &c : cases) {
        style.halign = c.halign;
        const TitleLayout layout(style, l1 + QStringLiteral("\r") + l2);
        EXPECT_EQ(layout.w1, w1);
        EXPECT_EQ(layout.w2, w2);
        EXPECT_EQ(layout.x1, c.x1) << c.halign;
        EXPECT_EQ(layout.x2, c.x2) << c.halign;
        EXPECT_EQ(layout.L, std::min(c.x1, c.x2) - 42);
        // The right edge is truncated only after the margin is added, and it belongs to whichever
        // line reaches further, not to the longer one.
        EXPECT_EQ(layout.R, int(std::max(c.x1 + w1 / f, c.x2 + w2 / f) + 42));
    }
}

TEST(TitleLayout, FixedBoxSpansTheMargins)
{
    // Forms 3 and 4 ignore the text width and run from margin to margin; the Fast variant does not
    // start its box there.
    for (int form : {3, 4}) {
        Subtitle style;
        style.rectform = form;
        const TitleLayout layout(style, QStringLiteral("x"));
        EXPECT_EQ(layout.L, 72);
        EXPECT_EQ(layout.R, 648);
        EXPECT_NE(TitleLayout(style, QStringLiteral("x"), TitleLayout::Variant::Fast).L, 72);
    }
}
