#include "movie/MoviePlayerSize.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    int frameHeight;
    int displayWidth;
    QSize player;
};

TEST(MoviePlayerSize, ThePictureKeepsTheStandardsAspectAboveTheController)
{
    const SizeCase cases[] = {
        {576, 768, {384, 304}},   // PAL: half size
        {1080, 1920, {480, 286}}, // HD 1080: quarter size
        {480, 640, {320, 256}},   // NTSC
        {300, 400, {400, 316}},   // below 320 lines: full size
        {319, 425, {425, 335}},
        {320, 426, {213, 176}},
        {719, 1280, {639, 375}},  // 359.5 lines: the fractions are dropped
        {720, 1280, {320, 196}},
        {0, 768, {0, 16}},        // no standard: no picture
    };
    for (const SizeCase &c : cases)
        EXPECT_EQ(MoviePlayerSize::forFrame(c.frameHeight, c.displayWidth), c.player) << c.frameHeight;
}

} // namespace
