/*
 * Checks softening over an ellipse, the ellipse's cell count and the growing of black regions, on
 * small pictures whose results can be worked out by hand or by scatterSoften, a slow second form
 * of the same filter. Softening takes 255 minus the grey value as coverage and replaces it by its
 * mean over the ellipse, where cells beyond the picture's edge add nothing. The filters change the
 * picture in place, so a test that needs the old pixels copies them first. The text that soften
 * returns is empty unless it reports a problem.
 */
#include "style/RegionFilters.h"

#include "platform/CancelToken.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

namespace {

QImage white(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(w, h, format);
    picture.fill(Qt::white);
    return picture;
}

int grey(const QImage &picture, int x, int y)
{
    return qGreen(picture.pixel(x, y));
}

void setGrey(QImage &picture, int x, int y, int v)
{
    picture.setPixel(x, y, qRgb(v, v, v));
}

// The filter as a literal scatter of every covered pixel over the ellipse:
// an independent form of the same mean.
QImage scatterSoften(const QImage &in, int rx, int ry)
{
    const int w = in.width(), h = in.height();
    std::vector<long long> cells(size_t(w * h), 0);
    int n = 0;
    auto inside = [&](int dx, int dy) {
        // Both radii have to be at least 1 here: a zero radius makes 0 / 0, which compares as
        // false, and n would stay 0.
        return (double(dx * dx) / rx) / rx + (double(dy * dy) / ry) / ry <= 1.0;
    };
    // n counts the whole ellipse, also where part of it falls off the picture; that is why edges
    // come out lighter.
    for (int dx = -rx; dx <= rx; ++dx)
        for (int dy = -ry; dy <= ry; ++dy)
            n += inside(dx, dy);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const int c = 255 - grey(in, x, y);
            if (c <= 0)
                continue;
            for (int dx = -rx; dx <= rx; ++dx)
                for (int dy = -ry; dy <= ry; ++dy)
                    if (inside(dx, dy) && x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                        cells[size_t((y + dy) * w + x + dx)] += c;
        }
    QImage out = in.copy();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const int v = int(255.0 - double(cells[size_t(y * w + x)]) / n);
            // A pixel that no coverage reaches comes to 255 and was white already, so leaving it
            // alone equals writing it.
            if (v < 255)
                setGrey(out, x, y, v);
        }
    return out;
}

} // namespace

TEST(RegionFilters, EllipseCounts)
{
    // The last two rows show that a radius below 1 counts as 1: (0, 3) gives the 9 cells of (1,
    // 3), and (-4, 1) the 5 of (1, 1).
    const struct { int rx, ry, n; } cases[] = {
        {1, 1, 5}, {2, 2, 13}, {3, 3, 29}, {4, 4, 49}, {5, 5, 81},
        {6, 6, 113}, {7, 8, 175}, {8, 8, 197}, {0, 3, 9}, {-4, 1, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RegionFilters::ellipseCount(c.rx, c.ry), c.n) << c.rx << "," << c.ry;
}

TEST(RegionFilters, SoftenOneCoveredPixel)
{
    // One pixel's coverage is shared among 5 cells and the result cut to an integer: 255 - 255 / 5
    // = 204, and for 128, 255 - 127 / 5 = 229.6 gives 229.
    const struct { int green, expected; } cases[] = {{0, 204}, {128, 229}};
    for (const auto &c : cases) {
        QImage picture = white(7, 7);
        setGrey(picture, 3, 3, c.green);
        EXPECT_TRUE(RegionFilters::soften(picture, 1, 1).isEmpty());
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool cross = (x == 3 && std::abs(y - 3) <= 1) || (y == 3 && std::abs(x - 3) <= 1);
                EXPECT_EQ(grey(picture, x, y), cross ? c.expected : 255) << x << "," << y;
                EXPECT_EQ(qRed(picture.pixel(x, y)), qGreen(picture.pixel(x, y)));
            }
    }
}

TEST(RegionFilters, SoftenAllBlackDarkensLessAtEdges)
{
    QImage picture(6, 5, QImage::Format_RGB32);
    picture.fill(Qt::black);
    RegionFilters::soften(picture, 1, 1);
    // At a corner 3 of the 5 cells lie inside, so 255 - 153 = 102; along an edge 4 do, so 255 -
    // 204 = 51.
    EXPECT_EQ(grey(picture, 0, 0), 102);
    EXPECT_EQ(grey(picture, 5, 4), 102);
    EXPECT_EQ(grey(picture, 2, 0), 51);
    EXPECT_EQ(grey(picture, 0, 2), 51);
    EXPECT_EQ(grey(picture, 2, 2), 0);
}

TEST(RegionFilters, SoftenLargeRadiusKeepsSolidInsideBlack)
{
    QImage picture = white(60, 60);
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 50; ++x)
            setGrey(picture, x, y, 0);
    RegionFilters::soften(picture, 8, 8);
    // The ellipse round (30, 30) reaches from 22 to 38, wholly inside the black square, so the
    // full mean of 255 is taken off.
    EXPECT_EQ(grey(picture, 30, 30), 0);
    EXPECT_GT(grey(picture, 10, 10), 0);
    // Column 2 is 8 away from the square, so just one of the 197 cells is black there: 255 - 255 /
    // 197 is cut to 253.
    EXPECT_LT(grey(picture, 2, 10), 255);
}

TEST(RegionFilters, SoftenSmallestCoverageShows)
{
    QImage picture = white(5, 5);
    setGrey(picture, 2, 2, 254);
    RegionFilters::soften(picture, 1, 1);
    EXPECT_EQ(grey(picture, 2, 2), 254); // 255 - 1/5 truncated
    EXPECT_EQ(grey(picture, 0, 0), 255);
}

TEST(RegionFilters, SoftenMatchesLiteralScatterOnNoise)
{
    // A fixed seed repeats the same noise, so a failure can be reproduced.
    QRandomGenerator random(7);
    QImage picture = white(37, 23);
    for (int i = 0; i < 200; ++i)
        setGrey(picture, random.bounded(37), random.bounded(23), random.bounded(256));
    const struct { int rx, ry; } radii[] = {{1, 1}, {2, 3}, {5, 2}, {8, 8}};
    for (const auto &r : radii) {
        QImage rgb = picture.copy();
        // Red, green and blue are equal in each pixel, so the conversion keeps the values and both
        // formats start from the same input.
        QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
        RegionFilters::soften(rgb, r.rx, r.ry);
        RegionFilters::soften(gray, r.rx, r.ry);
        const QImage expected = scatterSoften(picture, r.rx, r.ry);
        EXPECT_EQ(rgb, expected) << r.rx << "," << r.ry;
        EXPECT_EQ(gray, expected.convertToFormat(QImage::Format_Grayscale8)) << r.rx << "," << r.ry;
    }
}

TEST(RegionFilters, SoftenWithoutPixelAccessReportsAndKeeps)
{
    QImage none;
    // A null picture has no pixels to reach, which is reported as text and not thrown.
    EXPECT_EQ(RegionFilters::soften(none, 1, 1), QStringLiteral("memory problem rgbsurface. could not soften"));
    QImage allWhite = white(9, 4);
    const QImage before = allWhite.copy();
    EXPECT_TRUE(RegionFilters::soften(allWhite, 3, 3).isEmpty());
    EXPECT_EQ(allWhite, before);
}

TEST(RegionFilters, SoftenStopsAtOnceWhenCancelled)
{
    QImage picture(6, 5, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QImage before = picture.copy();
    CancelToken cancel;
    // Cancelled before the call, so the filter must notice it before it writes a pixel. The empty
    // result means that a cancel is not reported as a problem.
    cancel.cancel();
    EXPECT_TRUE(RegionFilters::soften(picture, 1, 1, &cancel).isEmpty());
    EXPECT_EQ(picture, before);
}

TEST(RegionFilters, EnlargeBlackRegionsGrowsByDiscAndBlackensBorderBand)
{
    QImage picture = white(21, 21);
    setGrey(picture, 10, 10, 0);
    setGrey(picture, 5, 10, 40); // grey, not black: does not spread
    RegionFilters::EnlargeBlackRegions(picture, 2);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            const int dx = x - 10, dy = y - 10;
            const bool disc = dx * dx + dy * dy <= 4;
            // The band is as wide as the radius, here columns and rows 0, 1, 19 and 20, and turns
            // black although no black pixel is near.
            const bool band = x < 2 || y < 2 || x > 18 || y > 18;
            const int expected = (disc || band) ? 0 : (x == 5 && y == 10 ? 40 : 255);
            EXPECT_EQ(grey(picture, x, y), expected) << x << "," << y;
        }
}

TEST(RegionFilters, EnlargeBlackRegionsRadiusZeroChangesNothingElse)
{
    QImage picture = white(4, 4, QImage::Format_Grayscale8);
    picture.setPixel(1, 1, 0);
    const QImage before = picture.copy();
    // At radius 0 a disc is the black pixel itself and the border band has no width.
    RegionFilters::EnlargeBlackRegions(picture, 0);
    EXPECT_EQ(picture, before);
}
