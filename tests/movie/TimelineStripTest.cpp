/*
 * Checks the timeline's arithmetic and drawing without a widget. The strip keeps a margin of 10
 * columns at either side, so 600 columns leave 580 for the movie. Titles reach the picture in
 * steps that have to run in order: InitMapSize() makes the cells, FillMap() or the test marks
 * them, BuildWaveform() paints them and Render() puts the result in place.
 */
#include "movie/TimelineStrip.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const Color kWhite = Color::rgb(255, 255, 255);
const Color kBlack = Color::rgb(0, 0, 0);
const Color kCursor = Color::rgb(128, 128, 255);

TimelineStrip strip(double duration)
{
    TimelineStrip t;
    t.stripSize = QSize(600, 26);
    t.duration = duration;
    return t;
}

TEST(TimelineStrip, ConvertsColumnsAndTimes)
{
    // X2Pos() clamps to the movie, so columns 0 and 2000 give its ends; Pos2X() does not. With no
    // duration both give 0.
    const TimelineStrip t = strip(100);
    const struct {
        int x;
        double seconds;
    } columns[] = {{0, 0}, {9, 0}, {10, 0}, {300, 290.0 / 580 * 100}, {590, 100}, {591, 100}, {2000, 100}};
    for (const auto &c : columns)
        EXPECT_DOUBLE_EQ(t.X2Pos(c.x), c.seconds) << c.x;
    EXPECT_EQ(t.Pos2X(0), 10);
    EXPECT_EQ(t.Pos2X(50), 300);
    EXPECT_EQ(t.Pos2X(100), 590);
    EXPECT_EQ(t.Pos2X(0.1), 10);   // 10.58 keeps its whole part
    EXPECT_EQ(t.Pos2X(-10), -48);  // outside the movie: not clamped
    EXPECT_EQ(t.Pos2X(200), 1170);
    const TimelineStrip none = strip(0);
    EXPECT_EQ(none.X2Pos(300), 0);
    EXPECT_EQ(none.Pos2X(5), 0);
}

TEST(TimelineStrip, MapsTitlesToCells)
{
    TimelineStrip t = strip(100);
    // The return value is the last index, not the size; FillMap() takes it as the divisor.
    EXPECT_EQ(t.InitMapSize(), 579);
    EXPECT_EQ(t.map.size(), 580);

    // A title on frames 100 to 149 of a 100-second movie at 25 frames a second.
    QList<qint32> titlemap(3000, 0);
    for (int f = 100; f <= 149; ++f)
        titlemap[f] = 1;
    // Cell i looks at frame 2500 * i / 579, rounded down: cell 23 gives 99, 24 gives 103, 34 gives
    // 146 and 35 gives 151, so only 24 to 34 hit the title.
    t.FillMap(579, 2500, 0, titlemap);
    for (int i = 0; i < 580; ++i)
        EXPECT_EQ(t.map[i], i >= 24 && i <= 34 ? 1 : 0) << i;

    // Shifted by the offset; cells whose frame falls outside the map are cleared.
    t.FillMap(579, 2500, 50, titlemap);
    EXPECT_EQ(t.map[11], 0);
    EXPECT_EQ(t.map[12], 1); // 2500 * 12 / 579 = 51, + 50 = 101
    t.FillMap(579, 2500, -2000, titlemap);
    EXPECT_EQ(std::count(t.map.begin(), t.map.end(), 1), 11); // the same title, later
    const QList<qint32> shortMap(10, 1);
    t.FillMap(579, 2500, 0, shortMap);
    EXPECT_EQ(t.map[0], 1);
    EXPECT_EQ(t.map[1], 1); // frame 4
    EXPECT_EQ(t.map[3], 0); // frame 12: beyond the title map
}

TEST(TimelineStrip, DrawsLineTicksBarsAndCursor)
{
    TimelineStrip t = strip(100);
    t.InitMapSize();
    // Cell i is painted at column 10 + i, so these two show at 10 and 110.
    t.map[0] = 1;
    t.map[100] = 1;
    t.BuildWaveform();
    ASSERT_EQ(t.waveform.size(), QSize(580, 6));
    t.position = 50;
    const Picture p = t.Render();
    ASSERT_EQ(p.size(), QSize(600, 26));

    EXPECT_EQ(p.pixel(9, 13), kWhite);
    EXPECT_EQ(p.pixel(10, 13), kBlack);
    EXPECT_EQ(p.pixel(590, 13), kBlack);
    EXPECT_EQ(p.pixel(591, 13), kWhite);
    for (int y = 0; y < 26; ++y) {
        EXPECT_EQ(p.pixel(10, y), y >= 10 && y <= 16 ? kBlack : kWhite) << y;   // tick and bar
        EXPECT_EQ(p.pixel(110, y), y >= 10 && y <= 15 ? kBlack : kWhite) << y;  // bar only
        EXPECT_EQ(p.pixel(111, y), y == 13 ? kBlack : kWhite) << y;             // base line only
        EXPECT_EQ(p.pixel(300, y), kCursor) << y;
    }

    for (const double duration : {0.0, -5.0}) {
        // No map is made here: Render() still has to draw the base line, but no cursor.
        TimelineStrip empty = strip(duration);
        const Picture q = empty.Render();
        for (int x = 0; x < 600; ++x)
            EXPECT_NE(q.pixel(x, 0), kCursor);
        EXPECT_EQ(q.pixel(300, 13), kBlack);
    }
}

} // namespace
