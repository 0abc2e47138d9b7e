/*
 * Holds the fast row blending of PictureRowOps to the one-value rule of Picture::blend. The first
 * test compares the single-value blend for every input; the second runs the four row functions on
 * random rows and recomputes each pixel with the rule.
 */
#include "platform/Picture.h"
#include "platform/PictureRowOps.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <vector>

namespace {

TEST(PictureRowOps, BlendKeepsTheRuleForEveryValue)
{
    // All 256 * 256 * 256 combinations, about 16.8 million, are counted into one number, so a
    // broken rule gives one failure and not millions.
    int wrong = 0;
    for (int o = 0; o < 256; ++o)
        for (int s = 0; s < 256; ++s)
            for (int m = 0; m < 256; ++m)
                wrong += PictureRowOps::blend(uchar(o), uchar(s), uchar(m)) != Picture::blend(o, s, m);
    EXPECT_EQ(wrong, 0);
}

// Rows of lengths around the vector widths, so that both the vector loops
// and the pixels left over after them are checked.
TEST(PictureRowOps, RowsBlendEveryPixelByTheRule)
{
    // The fixed seed gives the same rows on each run, so a failure can be repeated.
    QRandomGenerator random(39);
    for (const int n : {1, 7, 8, 15, 16, 17, 33, 720}) {
        SCOPED_TRACE(n);
        const size_t count = static_cast<size_t>(n);
        std::vector<uchar> mask(count), greyOld(count), greyIn(count);
        std::vector<QRgb> colourOld(count), colourIn(count);
        for (int i = 0; i < n; ++i) {
            // Every third pixel takes an extreme, 0 at i = 0 and 6, 255 at i = 3 and 9, so fully
            // opaque and fully transparent pixels are sure to occur among the random ones.
            mask[size_t(i)] = uchar(i % 3 == 0 ? (i % 2) * 255 : random.bounded(256));
            greyOld[size_t(i)] = uchar(random.bounded(256));
            greyIn[size_t(i)] = uchar(random.bounded(256));
            colourOld[size_t(i)] = 0xFF000000u | random.bounded(0x1000000u);
            colourIn[size_t(i)] = 0xFF000000u | random.bounded(0x1000000u);
        }
        const Color value = Color::rgb(200, 17, 255);

        // The row functions write over their first argument, so each gets a copy of its own and
        // the old rows stay for the expected values.
        std::vector<uchar> grey = greyOld, greyValue = greyOld;
        std::vector<QRgb> colour = colourOld, colourValue = colourOld;
        PictureRowOps::blendGrey(grey.data(), greyIn.data(), mask.data(), n);
        PictureRowOps::blendGreyValue(greyValue.data(), 99, mask.data(), n);
        PictureRowOps::blendColour(colour.data(), colourIn.data(), mask.data(), n);
        PictureRowOps::blendColourValue(colourValue.data(), value, mask.data(), n);

        // qRgb sets the alpha to 255, so comparing whole pixels also demands that the row
        // functions keep it there.
        const auto pixel = [](QRgb old, QRgb in, int m) {
            return qRgb(Picture::blend(qRed(old), qRed(in), m), Picture::blend(qGreen(old), qGreen(in), m),
                        Picture::blend(qBlue(old), qBlue(in), m));
        };
        for (int i = 0; i < n; ++i) {
            const size_t k = size_t(i);
            EXPECT_EQ(grey[k], Picture::blend(greyOld[k], greyIn[k], mask[k])) << i;
            EXPECT_EQ(greyValue[k], Picture::blend(greyOld[k], 99, mask[k])) << i;
            EXPECT_EQ(colour[k], pixel(colourOld[k], colourIn[k], mask[k])) << i;
            EXPECT_EQ(colourValue[k], pixel(colourOld[k], 0xFF000000u | value.value, mask[k])) << i;
        }
    }
}

} // namespace
