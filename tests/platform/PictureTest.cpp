/*
 * Checks Picture: its pixels and masks, drawing with blending, conversion and clipping, copying,
 * and the search for the rectangle that is not white. Colour pictures start white; masks are grey
 * pictures that start black, and a mask value of 0 lets the source through while 255 keeps the
 * target. Most expected pixels are computed apart from the class, by expectedBlend or by QImage's
 * own conversion. Pixel calls and direct scan lines reach the same data, and the tests use both.
 */
#include "platform/NilObjectError.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The blend rule computed in doubles, rounded to nearest.
int expectedBlend(int oldValue, int source, int mask)
{
    // The source weighs 255 - mask. Source 1 over old 255 with mask 1 gives 255 - 254 * 254 / 255
    // = 1.996, so 2.
    return int(std::lround(oldValue + (source - oldValue) * (255 - mask) / 255.0));
}

TEST(Picture, NewPicturesAreWhiteAndMasksBlack)
{
    Picture picture(5, 3);
    EXPECT_EQ(picture.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.pixel(4, 2), Color(0xFFFFFF));
    EXPECT_FALSE(picture.hasMask());

    // The first call to mask() makes the mask, so hasMask() has to be checked before it. A mask
    // cannot have a mask itself, and asking for one throws.
    Picture &mask = picture.mask();
    EXPECT_TRUE(picture.hasMask());
    EXPECT_EQ(mask.image().format(), QImage::Format_Grayscale8);
    EXPECT_EQ(mask.size(), picture.size());
    EXPECT_EQ(mask.pixel(0, 0), Color(0));
    EXPECT_EQ(&picture.mask(), &mask); // made once
    EXPECT_THROW(mask.mask(), NilObjectError);
}

TEST(Picture, MaskedDrawingBlendsEachChannel)
{
    struct Case { int mask; Color source; Color old; };
    const Case cases[] = {
        {0, Color(0x123456), Color(0xFEDCBA)},   // opaque: source exactly
        {255, Color(0x123456), Color(0xFEDCBA)}, // transparent: old kept
        {128, Color(0xFF0000), Color(0x00FF00)}, // about half
        {1, Color(0x010203), Color(0xFFFFFF)},
        {200, Color(0x80FF01), Color(0x7F00FE)},
    };
    for (const Case &c : cases) {
        Picture source(1, 1);
        source.setPixel(0, 0, c.source);
        // A neutral colour keeps its value in a grey picture, so the stored mask level is exactly
        // c.mask.
        source.mask().setPixel(0, 0, Color::rgb(c.mask, c.mask, c.mask));
        Picture target(1, 1);
        target.setPixel(0, 0, c.old);
        target.drawPicture(source, 0, 0);
        const Color got = target.pixel(0, 0);
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(got.red(), expectedBlend(c.old.red(), c.source.red(), c.mask));
        EXPECT_EQ(got.green(), expectedBlend(c.old.green(), c.source.green(), c.mask));
        EXPECT_EQ(got.blue(), expectedBlend(c.old.blue(), c.source.blue(), c.mask));
    }
    EXPECT_EQ(Picture::blend(0, 255, 128), 127); // 255 * 127 / 255
    EXPECT_EQ(Picture::blend(0, 100, 128), 50);  // 49.8 either way round
    EXPECT_EQ(Picture::blend(100, 0, 128), 50);  // 50.2
}

// Drawing between the two kinds converts as Qt converts: grey levels become
// neutral colours, and colours become Qt's grey levels (neutral ones keep
// their value, others go through the sRGB colour space), then blend.
TEST(Picture, DrawingBetweenKindsConvertsAsQtDoes)
{
    const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(77, 77, 77), qRgb(255, 0, 0),
                            qRgb(0, 255, 0), qRgb(10, 20, 30), qRgb(200, 199, 200), qRgb(1, 2, 1)};
    const int n = int(std::size(colours));
    Picture colour(n, 2);
    for (int x = 0; x < n; ++x) {
        colour.colourLine(0)[x] = colours[x];
        // The second row holds the colours in reverse, so a column has a different colour in each
        // row.
        colour.colourLine(1)[x] = colours[n - 1 - x];
    }
    const QImage qtGrey = colour.image().convertToFormat(QImage::Format_Grayscale8);
    for (const bool masked : {false, true}) {
        SCOPED_TRACE(masked);
        // The mask is made on a copy; colour itself stays without one.
        Picture source = colour;
        // Even columns get their level in row 0 and odd ones in row 1, and the rest of the mask
        // stays 0, opaque. At x = 7 the 280 wraps to 24 in a uchar; the expected value reads the
        // stored level, so it agrees.
        if (masked)
            for (int x = 0; x < n; ++x)
                source.mask().greyLine(x % 2)[x] = uchar(40 * x);
        // The target is one pixel wider and higher than the source drawn at (1, 1), so row 0 and
        // column 0 must keep the 90 and show any drawing that strays there.
        Picture grey(n + 1, 3, Picture::Kind::Grey);
        grey.fill(Color::rgb(90, 90, 90));
        grey.drawPicture(source, 1, 1);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < n + 1; ++x) {
                const int m = masked && y >= 1 && x >= 1 ? source.mask().greyLine(y - 1)[x - 1] : 0;
                const int expected = y == 0 || x == 0
                                         ? 90
                                         : expectedBlend(90, qtGrey.constScanLine(y - 1)[x - 1], m);
                EXPECT_EQ(grey.pixel(x, y).green(), expected) << x << "," << y;
            }
    }

    Picture levels(3, 1, Picture::Kind::Grey);
    levels.greyLine(0)[0] = 0;
    levels.greyLine(0)[1] = 128;
    levels.greyLine(0)[2] = 255;
    Picture target(3, 1);
    target.drawPicture(levels, 0, 0);
    const QImage qtColour = levels.image().convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(target.colourLine(0)[x], reinterpret_cast<const QRgb *>(qtColour.constScanLine(0))[x]);
}

TEST(Picture, DrawingIsClippedAndLeavesTheRestAlone)
{
    Picture source(3, 3);
    source.fill(Color(0x0000FF)); // no mask: opaque
    Picture target(4, 4);
    // Source row 0 falls above the target and source column 2 to the right of it, so only 2 by 2
    // pixels arrive, at x 2 to 3 and y 0 to 1.
    target.drawPicture(source, 2, -1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool covered = x >= 2 && y <= 1;
            EXPECT_EQ(target.pixel(x, y), covered ? Color(0x0000FF) : Color(0xFFFFFF)) << x << "," << y;
        }
    }
    EXPECT_FALSE(target.hasMask()); // drawing never touches the target's mask
}

TEST(Picture, ScaledDrawingFillsTheDestinationRectangle)
{
    Picture source(4, 4);
    source.fill(Color(0xFF0000));
    source.setPixel(3, 3, Color(0x00FF00)); // outside the source rectangle used
    // Everything outside the used corner is transparent. If scaling took in pixels beyond the
    // source rectangle, the white target would show through near the edge of the destination.
    source.mask().fill(Color::rgb(255, 255, 255));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            source.mask().setPixel(x, y, Color(0)); // the used corner is opaque

    Picture target(10, 10);
    const QRect dest(1, 2, 6, 4);
    target.drawPicture(source, dest, QRect(0, 0, 2, 2));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(target.pixel(x, y), dest.contains(x, y) ? Color(0xFF0000) : Color(0xFFFFFF))
                << x << "," << y;
}

TEST(Picture, CopiesAreIndependent)
{
    Picture original(2, 2);
    // The mask is made before copying, so the copy has to part from the original in its mask as
    // well as in its pixels.
    original.mask();
    Picture copy = original;
    copy.setPixel(0, 0, Color(0));
    copy.mask().setPixel(0, 0, Color(0xFFFFFF));
    EXPECT_EQ(original.pixel(0, 0), Color(0xFFFFFF));
    EXPECT_EQ(original.mask().pixel(0, 0), Color(0));
}

// Large pictures take memory that earlier pictures gave back: none shows
// what an earlier one held, and copies still part when one is written.
TEST(Picture, LargePicturesStartFreshOnMemoryUsedBefore)
{
    for (const Picture::Kind kind : {Picture::Kind::Colour, Picture::Kind::Grey}) {
        const Color fresh = kind == Picture::Kind::Colour ? Color(0xFFFFFF) : Color(0);
        // Each round's picture is gone before the next is made, and was filled with a colour that
        // is not the fresh one, so anything left in reused memory would show.
        for (int round = 0; round < 3; ++round) {
            Picture picture(1024, 600, kind);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.pixel(1023, 599), fresh);
            EXPECT_EQ(picture.pixel(517, 300), fresh);
            EXPECT_EQ(picture.image().bytesPerLine(), QImage(1024, 600, picture.image().format()).bytesPerLine());
            picture.fill(Color::rgb(200, 10, 30));

            Picture copy = picture;
            copy.setPixel(3, 4, Color(0));
            EXPECT_NE(picture.pixel(3, 4), Color(0));
        }
    }
    // Odd widths keep QImage's own row length.
    const Picture odd(1001, 333, Picture::Kind::Grey);
    // QImage rounds a row up to a multiple of 4 bytes: 1001 grey pixels take 1004.
    EXPECT_EQ(odd.image().bytesPerLine(), 1004);
    EXPECT_EQ(odd.pixel(1000, 332), Color(0));
}

TEST(Picture, PixelsOutsideReadBlackAndIgnoreWrites)
{
    Picture picture(2, 2);
    // As plain offsets into the memory these would hit real pixels: (2, 0) is the first of row 1,
    // and (-1, 1) the last of row 0. The comparison with a new picture shows that neither changed.
    picture.setPixel(2, 0, Color(0));
    picture.setPixel(-1, 1, Color(0));
    EXPECT_EQ(picture.pixel(-1, 0), Color(0));
    EXPECT_EQ(picture.pixel(0, 2), Color(0));
    EXPECT_EQ(picture.image(), Picture(2, 2).image());
}

TEST(Picture, ScanLinesAndPixelsAgree)
{
    Picture picture(3, 2);
    picture.colourLine(1)[2] = qRgb(1, 2, 3);
    EXPECT_EQ(picture.pixel(2, 1), Color::rgb(1, 2, 3));
    picture.mask().greyLine(0)[1] = 77;
    EXPECT_EQ(picture.mask().pixel(1, 0), Color::rgb(77, 77, 77));
}

// Rows are tested 64 bytes at a time from either end (16 colour pixels, 64
// grey ones): the ink near the ends, beyond whole white chunks, and right at
// a chunk's edge.
TEST(Picture, NonWhiteRectHoldsEveryPixelThatIsNotWhite)
{
    struct Case {
        const char *name;
        int width, height;
        std::vector<QPoint> dark;
        QRect expected;
    };
    // Column 64 starts a chunk and 191 ends one for both kinds, as 64 and 192 are multiples of 16
    // and of 64. A width of 129 leaves one pixel over after the whole chunks. The two-point QRect
    // includes both corners.
    const Case cases[] = {
        {"all white", 300, 7, {}, QRect()},
        {"near the ends", 300, 7, {{3, 2}, {270, 5}}, QRect(QPoint(3, 2), QPoint(270, 5))},
        {"beyond white chunks", 300, 7, {{130, 1}, {140, 1}}, QRect(QPoint(130, 1), QPoint(140, 1))},
        {"at chunk edges", 256, 3, {{64, 0}, {191, 2}}, QRect(QPoint(64, 0), QPoint(191, 2))},
        {"first and last pixels", 129, 2, {{0, 1}, {128, 1}}, QRect(QPoint(0, 1), QPoint(128, 1))},
        {"one pixel", 200, 4, {{63, 3}}, QRect(63, 3, 1, 1)},
        // Rows between the first and the last reaching past their columns.
        {"wider in between", 300, 9, {{100, 1}, {120, 7}, {20, 4}, {250, 5}, {110, 3}},
         QRect(QPoint(20, 1), QPoint(250, 7))},
        {"edges in between", 129, 5, {{60, 1}, {61, 3}, {0, 2}, {128, 2}}, QRect(QPoint(0, 1), QPoint(128, 3))},
    };
    for (const Case &c : cases) {
        for (const Picture::Kind kind : {Picture::Kind::Colour, Picture::Kind::Grey}) {
            SCOPED_TRACE(std::string(c.name) + (kind == Picture::Kind::Colour ? ", colour" : ", grey"));
            Picture picture(c.width, c.height, kind);
            // Grey pictures start black, so without this fill every pixel of one would count as
            // ink.
            picture.fill(Color::rgb(255, 255, 255));
            bool first = true;
            // A level of 254 must already count as ink, so the test for white has to be exact.
            for (const QPoint &at : c.dark) {
                // Barely not white, then black.
                picture.setPixel(at.x(), at.y(), first ? Color::rgb(254, 254, 254) : Color::rgb(0, 0, 0));
                first = false;
            }
            // The wider part searched below can reach past the picture, for example to column 340
            // of 300, and must be cut to it. For the all-white case it is a small white area,
            // which has to give the same empty result.
            const QRect found = picture.nonWhiteRect();
            if (c.expected.isNull()) {
                EXPECT_TRUE(found.isEmpty());
            } else {
                EXPECT_EQ(found, c.expected);
            }
            // Only the part given is read: a part holding the ink finds it all,
            // one that leaves some out finds what lies inside it.
            EXPECT_EQ(picture.nonWhiteRect(c.expected.adjusted(-1, -1, 70, 1)), found);
            if (!c.expected.isNull()) {
                // Only the top and height are compared, since one row may hold less than the full
                // width: "wider in between" has just column 100 in its first row.
                const QRect firstRowOnly(0, c.expected.top(), c.width, 1);
                const QRect inFirstRow = picture.nonWhiteRect(firstRowOnly);
                EXPECT_EQ(inFirstRow.top(), c.expected.top());
                EXPECT_EQ(inFirstRow.height(), 1);
            }
        }
    }
}

} // namespace
