#include "timecode/ClockTime.h"
#include "timecode/TimeCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ClockTime, RealSpeedsAsFractions)
{
    const struct {
        double fps;
        qint64 frames;
        qint64 seconds;
    } cases[] = {
        {24000.0 / 1001, 24000, 1001}, {30000.0 / 1001, 30000, 1001}, {29.97, 30000, 1001},
        {60000.0 / 1001, 60000, 1001}, {25, 25, 1},                    {24, 24, 1},
        {30, 30, 1},                    {12.5, 12500, 1000},            {0, 25, 1},
        {-3, 25, 1},                    {std::nan(""), 25, 1},
    };
    for (const auto &c : cases) {
        const ClockTime::Speed speed = ClockTime::speedOf(c.fps);
        EXPECT_EQ(speed.frames, c.frames) << c.fps;
        EXPECT_EQ(speed.seconds, c.seconds) << c.fps;
    }
}

// Every frame of the first and the last minute of the day, at every rate,
// as milliseconds, hundredths and ticks and back: the same frame.
TEST(ClockTime, FramesAndTimesAreExactInversesAllDay)
{
    for (const QString &rate : TimeCode::rateNames()) {
        TimeCode timecode;
        timecode.SetFps(rate, false);
        const ClockTime::Speed speed = ClockTime::speedOf(timecode.GetSpeed());
        TimeCode last = timecode;
        last.SetText(QStringLiteral("23:59:00:00"));
        for (const qint32 first : {0, last.GetFrames()}) {
            for (qint32 frame = first; frame < first + 60 * 60; ++frame) {
                for (const qint32 perSecond : {1000, 250, 100}) {
                    const qint64 parts = ClockTime::partsOf(frame, speed, perSecond);
                    ASSERT_EQ(ClockTime::framesOf(double(parts), speed, perSecond), frame)
                        << rate.toStdString() << " frame " << frame << " in " << perSecond;
                }
            }
        }
    }
}

TEST(ClockTime, WorkedTimesAndTheirRounding)
{
    const ClockTime::Speed ntsc = ClockTime::speedOf(30000.0 / 1001);
    const ClockTime::Speed film = ClockTime::speedOf(24000.0 / 1001);
    const ClockTime::Speed pal = ClockTime::speedOf(25);
    EXPECT_EQ(ClockTime::partsOf(2147484, ntsc, 1000), 71654383); // 19:54:14,383: past 32 bits as frames x 1000
    EXPECT_EQ(ClockTime::partsOf(864000, film, 1000), 36036000);  // 10:00:00:00 at 23.98
    EXPECT_EQ(ClockTime::partsOf(1, film, 1000), 42);              // 41.7
    EXPECT_EQ(ClockTime::partsOf(3, ClockTime::speedOf(24), 100), 13); // 12.5: halves up
    EXPECT_EQ(ClockTime::partsOf(-5, pal, 1000), 0);
    EXPECT_EQ(ClockTime::partsOf(std::numeric_limits<qint32>::max(), ntsc, 1000000), 71654371021567);
    EXPECT_EQ(ClockTime::framesOf(20, pal, 1000), 1);              // half a frame rounds up
    EXPECT_EQ(ClockTime::framesOf(19, pal, 1000), 0);
    EXPECT_EQ(ClockTime::framesOf(-1, pal, 1000), 0);
    EXPECT_EQ(ClockTime::framesOf(1e40, pal, 1000), std::numeric_limits<qint32>::max());
    EXPECT_EQ(ClockTime::framesOf(std::nan(""), pal, 1000), 0);
}

TEST(ClockTime, SecondsOfAClockCountFieldsFromTheRight)
{
    const struct {
        const char *clock;
        double seconds;
    } cases[] = {
        {"01:02:03", 3723}, {"1:2:3", 3723}, {"02:03", 123}, {"7", 7},      {"", 0},
        {"00:99:00", 5940}, {"0a:01:02", 62}, {"9:01:02:03", 3723}, {"99999999999:00:00", 2147483647.0 * 3600},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClockTime::secondsOf(QString::fromLatin1(c.clock)), c.seconds) << c.clock;
}

// A day ends where its last frame ends; a time just before that end is the
// last frame, never the next day's first.
TEST(ClockTime, TheDaysEnd)
{
    const struct {
        ClockTime::Speed speed;
        qint32 framesInDay;
        double ms;
        bool within;
        qint32 frame; // when within
    } cases[] = {
        {{25, 1}, 2160000, 86399959.0, true, 2159999},  {{25, 1}, 2160000, 86399999.0, true, 2159999},
        {{25, 1}, 2160000, 86400000.0, false, 0},       {{25, 1}, 2160000, 0, true, 0},
        {{30000, 1001}, 2589408, 86399913.0, true, 2589407}, {{30000, 1001}, 2589408, 86399914.0, false, 0},
        {{24000, 1001}, 2073600, 86486399.0, true, 2073599}, {{24000, 1001}, 2073600, 86486400.0, false, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ClockTime::withinDay(c.ms, c.speed, c.framesInDay, 1000), c.within) << c.ms;
        if (c.within) {
            EXPECT_EQ(ClockTime::frameInDay(c.ms, c.speed, c.framesInDay, 1000), c.frame) << c.ms;
        }
    }
}

TEST(ClockTime, TextOfAClock)
{
    EXPECT_EQ(ClockTime::text(71654383, 1000, QStringLiteral(","), 3), QStringLiteral("19:54:14,383"));
    EXPECT_EQ(ClockTime::text(86486358, 1000, QStringLiteral(","), 3), QStringLiteral("24:01:26,358"));
    EXPECT_EQ(ClockTime::text(7, 100, QStringLiteral("."), 2), QStringLiteral("00:00:00.07"));
    EXPECT_EQ(ClockTime::text(-7, 100, QStringLiteral("."), 2), QStringLiteral("00:00:00.00"));
    EXPECT_EQ(ClockTime::text(qint64(360000) * 250, 250, QStringLiteral(":"), 3), QStringLiteral("100:00:00:000"));
}

} // namespace
