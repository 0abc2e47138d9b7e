#include "timecode/ClockTime.h"
#include "timecode/TimeCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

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

TEST(ClockTime, FractionOfASecondIsItsLeadingDigitsToMicroseconds)
{
    const struct {
        const char *digits;
        qint64 parts;
        qint64 perSecond;
    } cases[] = {
        {"480", 480, 1000}, {"5", 5, 10}, {"000", 0, 1000}, {"1234567", 123456, 1000000},
        {"12a3", 12, 100},  {"", 0, 1},   {"x1", 0, 1},     {"-5", 0, 1},
    };
    for (const auto &c : cases) {
        const ClockTime::Fraction fraction = ClockTime::fractionOf(QString::fromLatin1(c.digits));
        EXPECT_EQ(fraction.parts, c.parts) << c.digits;
        EXPECT_EQ(fraction.perSecond, c.perSecond) << c.digits;
    }
}

// One strict reading of a clock time in a format's shape: the time in whole
// parts of a second, or none where a field is not the format's digits;
// minutes and seconds past 59 run on where the shape counts a clock.
TEST(ClockTime, ATimeIsReadInItsShapeOrNotAtAll)
{
    constexpr double none = -1;
    // SubRip's, SSA's, QuickTime's without a time scale, DLP Cinema's
    // ticks or decimal seconds, and frames at 30 with ";" where they drop.
    const ClockTime::Shape milliseconds{.hourDigits = 2, .decimalMarks = {}, .countMarks = u",.", .perSecond = 1000,
                                        .countWithinSecond = false, .bareMarks = {}, .wholeSeconds = true};
    const ClockTime::Shape hundredths{.hourDigits = 0, .decimalMarks = {}, .countMarks = u".", .perSecond = 100,
                                      .countWithinSecond = false, .bareMarks = {}, .wholeSeconds = true};
    const ClockTime::Shape decimal{.hourDigits = 0, .decimalMarks = u".", .countMarks = {}, .perSecond = 1,
                                   .countWithinSecond = false, .bareMarks = u".", .wholeSeconds = true};
    const ClockTime::Shape ticks{.hourDigits = 0, .decimalMarks = u".", .countMarks = u":", .perSecond = 250,
                                 .countWithinSecond = true, .bareMarks = u".", .wholeSeconds = true};
    const ClockTime::Shape frames{.hourDigits = 0, .decimalMarks = {}, .countMarks = u":;", .perSecond = 30,
                                  .countWithinSecond = true, .bareMarks = {}, .wholeSeconds = false, .runsOn = false};
    const struct {
        const ClockTime::Shape &shape;
        const char *text;
        double parts;    // of the whole time; none: it cannot be read
        double perSecond;
    } cases[] = {
        {milliseconds, "01:02:03,480", 3723480, 1000},
        {milliseconds, "0:00:01.5", 1005, 1000},        // a count: 5 ms
        {milliseconds, "00:00:05", 5, 1},               // no fraction
        {milliseconds, "00:00:20,0222222222222222222222", 20 * 1000 + 1e15, 1000}, // saturated, not wrapped
        {milliseconds, "100:00:00,000", none, 0},       // three hour digits
        {milliseconds, "00:60:00,000", 3600000, 1000},  // minutes and seconds past 59 run on
        {milliseconds, "00:00:60,000", 60000, 1000},
        {milliseconds, "00:99:99,000", (99 * 60 + 99) * 1000, 1000},
        {milliseconds, "00:00:100,000", none, 0},       // but have at most two digits
        {milliseconds, "00:100:00,000", none, 0},
        {milliseconds, "00:00:01,", none, 0},           // a mark without digits
        {milliseconds, "00:00:01;000", none, 0},        // not its mark
        {milliseconds, "00:00:0x,000", none, 0},
        {milliseconds, "00:00:01,0a0", none, 0},
        {hundredths, "0:00:07.25", 725, 100},
        {hundredths, "0:00:75.00", 7500, 100},
        {hundredths, "0:61:00.00", 366000, 100},
        {hundredths, "  0:00:07.25\t", 725, 100},      // blanks around a time are no part of it
        {hundredths, "99999999999999999999:00:00.00", 1e15 * 3600 * 100, 100},
        {hundredths, "0:00:x7.00", none, 0},
        {hundredths, "x:00:07.00", none, 0},
        {hundredths, "", none, 0},
        {hundredths, ":00:07.00", none, 0},
        {hundredths, "0:0:", none, 0},
        {hundredths, "0:00", none, 0},                  // two fields are no time
        {hundredths, "-0:00:01.00", none, 0},
        {hundredths, "+0:00:01.00", none, 0},
        {hundredths, "0:00:08.0x", none, 0},
        {hundredths, "0:00:08.00 x", none, 0},
        {hundredths, "0: 00:08.00", none, 0},
        {hundredths, "0:00:08:00", none, 0},
        {decimal, "00:01:02.480", 62480, 1000},
        {decimal, "00:01:02.1234567", 62123456, 1000000}, // to microseconds
        {decimal, "00:01:03.", 63, 1},                  // a bare mark where the shape allows it
        {decimal, "00:00:0x.00", none, 0},
        {ticks, "00:00:05:120", 1370, 250},
        {ticks, "00:00:05:249", 1499, 250},
        {ticks, "00:00:05:250", none, 0},               // a tick past its range
        {ticks, "00:00:05.5", 55, 10},
        {ticks, "00:00:0x:100", none, 0},
        {ticks, "00:00:05:1e2", none, 0},
        {ticks, "00:00:05.5:3", none, 0},
        {ticks, "00:00:05.", 5, 1},                     // a bare point, a whole second
        {ticks, "00:00:05:", none, 0},                  // but no empty tick field
        {frames, "01:00:00;12", 3600 * 30 + 12, 30},
        {frames, "00:00:01:29", 59, 30},
        {frames, "00:00:01:30", none, 0},
        {frames, "00:00:60:00", none, 0},               // a label's fields never run on
        {frames, "00:60:00:00", none, 0},
        {frames, "00:00:01", none, 0},                  // a label has its frames
    };
    for (const auto &c : cases) {
        const std::optional<ClockTime::Reading> read = ClockTime::read(QString::fromUtf8(c.text), c.shape);
        if (c.parts == none) {
            EXPECT_FALSE(read) << c.text;
            continue;
        }
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->allParts(), c.parts) << c.text;
        EXPECT_EQ(read->perSecond, c.perSecond) << c.text;
    }
    // Which fields ran on.
    const struct {
        const char *text;
        bool minutes, seconds;
    } ranOn[] = {{"0:59:59.99", false, false}, {"0:60:00.00", true, false}, {"0:00:60.00", false, true},
                 {"0:75:75.00", true, true}, {"100:00:00.00", false, false}};
    for (const auto &r : ranOn) {
        const std::optional<ClockTime::Reading> read = ClockTime::read(QString::fromLatin1(r.text), hundredths);
        ASSERT_TRUE(read) << r.text;
        EXPECT_EQ(read->minutesRanOn, r.minutes) << r.text;
        EXPECT_EQ(read->secondsRanOn, r.seconds) << r.text;
    }
    EXPECT_EQ(ClockTime::read(u"01:00:00;12", frames)->mark, u';');
    EXPECT_TRUE(ClockTime::read(u"01:00:00", ticks)->mark.isNull());
}

// A day ends where its last frame ends, compared exactly; a time just before
// that end is the last frame, never the next day's first.
TEST(ClockTime, TheDaysEnd)
{
    constexpr double never = -1; // no frame: at or past the day's end
    const struct {
        ClockTime::Speed speed;
        qint32 framesInDay;
        double parts;
        double perSecond;
        double frame;
    } cases[] = {
        {{25, 1}, 2160000, 0, 1000, 0},
        {{25, 1}, 2160000, -5, 1000, 0},
        {{25, 1}, 2160000, 86399959.0, 1000, 2159999},
        {{25, 1}, 2160000, 86399999.0, 1000, 2159999},
        {{25, 1}, 2160000, 86400000.0, 1000, never},
        {{25, 1}, 2160000, 21599999, 250, 2159999},
        {{25, 1}, 2160000, 21600000, 250, never},
        {{24, 1}, 2073600, 86399999.0, 1000, 2073599},
        {{24, 1}, 2073600, 86400000.0, 1000, never},
        {{30, 1}, 2592000, 8639999, 100, 2591999},
        {{30, 1}, 2592000, 8640000, 100, never},
        // 29.97 drop frame: the day ends at 86,399.9136 s, inside the
        // millisecond 913 and the tick 228 of the last second.
        {{30000, 1001}, 2589408, 86399913.0, 1000, 2589407},
        {{30000, 1001}, 2589408, 86399914.0, 1000, never},
        {{30000, 1001}, 2589408, 21599978, 250, 2589407},
        {{30000, 1001}, 2589408, 21599979, 250, never},
        {{30000, 1001}, 2589408, 8639991, 100, 2589407},
        {{30000, 1001}, 2589408, 8639992, 100, never},
        {{30000, 1001}, 2589408, 86399.9135, 1, 2589407},
        {{30000, 1001}, 2589408, 86399.9137, 1, never},
        // 23.976: the last labels are shown after 24:00:00.
        {{24000, 1001}, 2073600, 86486399.0, 1000, 2073599},
        {{24000, 1001}, 2073600, 86486400.0, 1000, never},
        {{24000, 1001}, 2073600, 21621599, 250, 2073599},
        {{24000, 1001}, 2073600, 21621600, 250, never},
        {{25, 1}, 2160000, std::numeric_limits<double>::quiet_NaN(), 1000, never},
        {{25, 1}, 2160000, std::numeric_limits<double>::infinity(), 1000, never},
    };
    for (const auto &c : cases) {
        const std::optional<qint32> frame = ClockTime::frameOfDay(c.parts, c.speed, c.framesInDay, c.perSecond);
        EXPECT_EQ(frame, c.frame == never ? std::nullopt : std::optional<qint32>(qint32(c.frame)))
            << c.parts << " of " << c.perSecond << " at " << c.speed.frames << "/" << c.speed.seconds;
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
