/*
 * Exercises the quick ways of drawing a title and the helper that thickens a pattern for borders.
 * Each rendering test draws into a picture and a grey mask and compares them pixel by pixel with
 * the expected shape; the mask is 0 where the title covers and 255 where it does not.
 */
#include "style/Subtitle.h"

#include "style/RenderedBlock.h"
#include "style/TitleLayout.h"
#include "style/avxNumber.h"

#include <gtest/gtest.h>

TEST(SubtitleFastRender, FixedBoxCoversTheWholeTitleArea)
{
    Subtitle style;
    style.rectalpha = 1;
    style.rectform = 3;
    // Softness is asked for, yet the test demands a sharp edge: every mask value checked must be
    // exactly 0 or 255.
    style.rectsoft = 3;
    style.rectc = Color::rgb(0, 0, 200);
    Picture picture(720, 576), mask(720, 576, Picture::Kind::Grey);
    const RenderedBlock found = style.RenderFast(QStringLiteral("Hi"), picture, mask);
    const TitleLayout layout(style, QStringLiteral("Hi"), TitleLayout::Variant::Fast);
    EXPECT_EQ(found.top, layout.T);
    EXPECT_EQ(found.bottom, layout.B);
    for (int y = 0; y < 576; ++y)
        for (int x = 0; x < 720; x += 3) {
            // The right and bottom bounds lie just outside the box, hence the strict comparisons.
            const bool inside = x >= layout.L && x < layout.R && y >= layout.T && y < layout.B;
            EXPECT_EQ(mask.pixel(x, y).green(), inside ? 0 : 255) << x << "," << y;
            if (inside) { // the box's blue, or the text blended over it
                EXPECT_GE(picture.pixel(x, y).blue(), 200);
                EXPECT_LE(picture.pixel(x, y).blue(), 235);
            }
        }
}

TEST(SubtitleFastRender, TextColourOnlyWhereTheTextIs)
{
    Subtitle style;
    style.rectalpha = 0;
    Picture picture(720, 576), mask(720, 576, Picture::Kind::Grey);
    style.RenderFast(QStringLiteral("Hi\rthere"), picture, mask);
    int text = 0;
    for (int y = 0; y < 576; ++y)
        for (int x = 0; x < 720; ++x) {
            // Pixels with a mask value between 0 and 255 fall under neither check.
            if (mask.pixel(x, y).green() == 255) {
                EXPECT_EQ(picture.pixel(x, y), Color::rgb(0, 0, 0));
            }
            text += mask.pixel(x, y).green() == 0;
        }
    // Guards against a blank result, which would pass the loop above.
    EXPECT_GT(text, 50);
}

TEST(SubtitleFastRender, RenderSmallScalesTheStyleToThePicture)
{
    Subtitle style;
    // Keeps hold of the earlier number: it must still read 72 afterwards, so RenderSmall has to
    // give the style a new number instead of changing the old one.
    const auto oldLeft = style.left;
    Picture picture(360, 288), mask(360, 288, Picture::Kind::Grey);
    const RenderedBlock found = style.RenderSmall(QStringLiteral("Hi"), picture, mask);
    // The picture is half the default frame, so the settings halve too: 36 to 18 and 72 to 36.
    EXPECT_EQ(style.size, 18);
    EXPECT_EQ(style.width, 360);
    EXPECT_EQ(style.widthreal, 384);
    EXPECT_EQ(style.height, 288);
    EXPECT_EQ(style.left->value, 36);
    EXPECT_EQ(style.ver->value, 216);
    EXPECT_EQ(oldLeft->value, 72);
    EXPECT_LE(found.bottom, 286);
    EXPECT_FALSE(found.brokeOff);
}

TEST(SubtitleFastRender, BorderPatternSpreadsInkOverTheDisc)
{
    Subtitle style;
    Picture pattern(9, 9);
    pattern.setPixel(4, 4, Color::rgb(0, 0, 0));
    const Picture same = style.CreateBorderPattern(pattern, 0);
    EXPECT_EQ(same.image(), pattern.image());
    const Picture disc = style.CreateBorderPattern(pattern, 2);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // Squared distance up to 2 x 2 = 4 is inside: (5,5) gives 2 and is black, (6,5) gives
            // 5 and stays white.
            const bool in = (x - 4) * (x - 4) + (y - 4) * (y - 4) <= 4;
            EXPECT_EQ(disc.pixel(x, y), in ? Color::rgb(0, 0, 0) : Color::rgb(255, 255, 255));
        }
}
