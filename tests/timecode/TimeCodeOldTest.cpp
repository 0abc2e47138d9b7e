/*
 * Checks TimeCodeOld as a calculator on packed labels, decimal numbers with two digits each for
 * hours, minutes, seconds and frames. The object keeps the rate and the outcome of the last
 * operation, while labels go in and out as plain values. Most operations turn labels into frames,
 * work on those and turn the result back, so the conversion tests support the arithmetic, text and
 * date tests. A failure gives 0 or an empty text and sets the error, which must be read before the
 * next successful operation clears it.
 */
#include "timecode/TimeCodeOld.h"

#include "platform/Date.h"

#include <gtest/gtest.h>

namespace {

class OpenTimeCodeOld : public TimeCodeOld {
public:
    using TimeCodeOld::dropIt;
    using TimeCodeOld::h24;
    using TimeCodeOld::TimeCodeOld;
};

} // namespace

TEST(TimeCodeOld, ConstructorAndRate)
{
    EXPECT_EQ(TimeCodeOld().Fps(), 25);
    EXPECT_EQ(TimeCodeOld(23.98).Fps(), 24000.0 / 1001);
    EXPECT_EQ(TimeCodeOld(23.976).Fps(), 24000.0 / 1001);
    // The constructor takes a rate of 0 without an error, whereas the setter below refuses it.
    TimeCodeOld zero(0);
    EXPECT_EQ(zero.Fps(), 0);
    EXPECT_FALSE(zero.Error());

    TimeCodeOld tc;
    for (const double bad : {0.0, 100.0, -5.0}) {
        tc.Fps(bad);
        EXPECT_TRUE(tc.Error()) << bad;
        EXPECT_EQ(tc.Errormessage(),
                  QStringLiteral("Invalid Fps. Fps must been greater than 0 and smaller than 100."));
        // A refused rate leaves the previous one in force.
        EXPECT_EQ(tc.Fps(), 25);
    }
    tc.Fps(50);
    EXPECT_FALSE(tc.Error());
    EXPECT_TRUE(tc.Errormessage().isEmpty());
    EXPECT_EQ(tc.Fps(), 50);

    // Re-initialising resets gauge, pulldown and error.
    tc.Gauge(16);
    tc.Pulldown(true);
    tc.Fps(-1);
    tc.Constructor(30);
    EXPECT_EQ(tc.Fps(), 30);
    EXPECT_EQ(tc.Gauge(), 35);
    EXPECT_FALSE(tc.Pulldown());
    EXPECT_FALSE(tc.Error());
}

TEST(TimeCodeOld, DayLength)
{
    struct Case { double fps; qint32 day; };
    // 29.97 loses 2 labels in 54 of the 60 minutes of an hour: 2592000 - 24 x 108 = 2589408. 23.98
    // drops none and counts 24 frames a second, 86400 x 24 = 2073600.
    const Case cases[] = {{25, 2160000}, {24, 2073600}, {30, 2592000}, {29.97, 2589408},
                          {23.98, 2073600}, {0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(OpenTimeCodeOld(c.fps).h24(), c.day) << c.fps;
}

TEST(TimeCodeOld, DropFramePairs)
{
    TimeCodeOld tc(29.97);
    struct Case { qint32 frames, tc; };
    // Frame 19778 is 17982 for ten minutes plus 1796, that is 59 seconds of 30 and 26 frames:
    // 00:10:59;26. The frame after the day's last one starts again at 0.
    const Case toTC[] = {{1800, 10002}, {17982, 100000}, {19778, 105926},
                         {2589407, 23595929}, {2589408, 0}, {1799, 5929}};
    for (const Case &c : toTC)
        EXPECT_EQ(tc.FramesToTC(c.frames), c.tc) << c.frames;
    // The skipped labels 10000 and 10001 both give 1799, the last frame before the minute, so this
    // direction is not one to one.
    const Case toFrames[] = {{17984, 100002}, {107892, 1000000}, {1799, 10000}, {1799, 10001},
                             {1800, 10002}};
    for (const Case &c : toFrames)
        EXPECT_EQ(tc.TCtoFrames(c.tc), c.frames) << c.tc;
}

TEST(TimeCodeOld, DropFrameRoundTripsEveryFrame)
{
    OpenTimeCodeOld tc(29.97);
    for (qint32 n = 0; n < 2589408; ++n) {
        const qint32 label = tc.FramesToTC(n);
        // IsTC does not accept label 0, although it is the correct label of frame 0.
        ASSERT_TRUE(tc.IsTC(label) || n == 0) << n;
        ASSERT_EQ(tc.TCtoFrames(label), n) << n;
        ASSERT_EQ(tc.dropIt(tc.undropit(n)), n) << n;
    }
}

TEST(TimeCodeOld, WholeRatesAndTwentyThreeNineEightRoundTripEveryFrame)
{
    for (const double fps : {23.98, 24.0, 25.0, 30.0}) {
        OpenTimeCodeOld tc(fps);
        const qint32 day = tc.h24();
        for (qint32 n = 0; n < day; ++n) {
            const qint32 label = tc.FramesToTC(n);
            ASSERT_EQ(tc.TCtoFrames(label), n) << fps << " " << n;
        }
    }
    // 23.98 material is labelled as 24-frame timecode.
    TimeCodeOld film(23.98);
    // 9 seconds of 24 frames plus 23 make 239, so the next frame starts second 10.
    EXPECT_EQ(film.FramesToTC(239), 923);
    EXPECT_EQ(film.FramesToTC(240), 1000);
    EXPECT_EQ(film.TCtoFrames(10000), 1440);
    EXPECT_EQ(film.TCtoText(film.FramesToTC(2073599)), QStringLiteral("23:59:59:23"));
}

TEST(TimeCodeOld, NegativeValuesFail)
{
    TimeCodeOld tc;
    EXPECT_EQ(tc.FramesToTC(-1), 0);
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid frames. Frames must be positive."));
    EXPECT_EQ(tc.TCtoFrames(-1), 0);
    EXPECT_TRUE(tc.Error());
    EXPECT_EQ(tc.TCtoFrames(100), 25);
    EXPECT_FALSE(tc.Error());  // not sticky
    // A negative value is refused on either side of the sum.
    for (const auto &pair : {std::pair{-1, 100}, std::pair{100, -1}}) {
        EXPECT_EQ(tc.TCplus(pair.first, pair.second), 0);
        EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid frames. Frames must be positive."));
    }
}

TEST(TimeCodeOld, Validity)
{
    struct Case { double fps; qint32 tc; bool valid; };
    // The frame field must stay below the whole frames of a second, 24 for 23.98. At 29.97 the
    // labels 0 and 1 of a minute's first second are invalid unless the minute divides by ten, so
    // 10001 fails while 100000 and 1 pass; at 30 nothing is dropped.
    const Case cases[] = {
        {29.97, 10000, false}, {29.97, 10001, false}, {29.97, 10002, true},
        {29.97, 100000, true}, {29.97, 1, true},      {29.97, 29, true},
        {25, 25, false},       {25, 24, true},        {23.98, 23, true},
        {23.98, 24, false},    {30, 10000, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TimeCodeOld(c.fps).IsTC(c.tc), c.valid) << c.fps << " " << c.tc;
    for (const double fps : {23.98, 25.0, 29.97, 30.0}) {
        EXPECT_FALSE(TimeCodeOld(fps).IsTC(0));
        EXPECT_FALSE(TimeCodeOld(fps).IsTC(24000000));
    }
    // IsTC leaves the error state as it is.
    TimeCodeOld tc;
    tc.FramesToTC(-1);
    tc.IsTC(100);
    EXPECT_TRUE(tc.Error());
}

TEST(TimeCodeOld, Arithmetic)
{
    TimeCodeOld ntsc(29.97);
    EXPECT_EQ(ntsc.TCplus(23595929, 1), 0);
    EXPECT_EQ(ntsc.TCplus(0, 23595929), 23595929);

    TimeCodeOld tc;
    // A difference below zero counts back from midnight: 10 seconds less 20 gives 23:59:50:00.
    EXPECT_EQ(tc.TCminus(0, 1), 23595924);
    EXPECT_EQ(tc.TCminus(1000, 2000), 23595000);
    EXPECT_EQ(tc.TCmult(1000, 1.5), 1500);
    EXPECT_EQ(tc.TCmult(1234, 0), 0);
    EXPECT_FALSE(tc.Error());
    // 250 frames x -1 wraps back from the day's end like a difference, but the next product, 250 x
    // -25921 = -6480250, is refused with 0 and an error.
    EXPECT_EQ(tc.TCmult(1000, -1), 23595000);
    EXPECT_EQ(tc.TCmult(1000, -25921.0), 0);  // below minus one day
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid frames. Frames must be positive."));
    const qint32 huge = tc.TCmult(1000, 1e300);  // no fault
    EXPECT_TRUE(tc.IsTC(huge) || huge == 0);
    EXPECT_EQ(tc.TCdiv(1000, 0), 0);
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Error division by zero"));
    // The divisor is cut to its whole part: 250 / 2 = 125 frames, 5 seconds. For 0.5 that part is
    // 0, and the result is 0 without an error, while an exact 0 sets one.
    EXPECT_EQ(tc.TCdiv(1000, 2.9), 500);
    EXPECT_EQ(tc.TCdiv(1000, 0.5), 0);
    EXPECT_FALSE(tc.Error());

    EXPECT_EQ(tc.TCsum({}), 0);
    // 1 hour and 23 hours 30 pass midnight by half an hour. One negative member, as below, fails
    // the whole sum.
    EXPECT_EQ(tc.TCsum({1000000, 23300000}), 300000);
    EXPECT_EQ(tc.TCsum({100, -1, 100}), 0);
    EXPECT_TRUE(tc.Error());
}

TEST(TimeCodeOld, EditCompletion)
{
    TimeCodeOld tc;
    struct Case { QList<qint32> in, out; };
    // The list holds in and out of two edits of equal length, and 0 marks the missing value. With
    // 1000 to find the first in from, the second edit's 5 seconds are taken off: 500. Two zeros
    // leave too little to work with, so the list stays as it is.
    const Case cases[] = {
        {{0, 1000, 1000000, 1000500}, {500, 1000, 1000000, 1000500}},
        {{500, 0, 1000000, 1000500}, {500, 1000, 1000000, 1000500}},
        {{500, 1000, 0, 1000500}, {500, 1000, 1000000, 1000500}},
        {{500, 1000, 1000000, 0}, {500, 1000, 1000000, 1000500}},
        {{500, 1000, 1000000, 1}, {500, 1000, 1000000, 1000500}},  // none missing: out 2 again
        {{0, 0, 1000000, 1000500}, {0, 0, 1000000, 1000500}},
    };
    for (const Case &c : cases) {
        QList<qint32> edit = c.in;
        tc.TC3edit(edit);
        EXPECT_EQ(edit, c.out);
        EXPECT_FALSE(tc.Error());
    }
    QList<qint32> five{1, 2, 3, 4, 5};
    tc.TC3edit(five);
    EXPECT_EQ(five, (QList<qint32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Edit must have 4 elements."));
}

TEST(TimeCodeOld, Text)
{
    TimeCodeOld pal, ntsc(29.97);
    EXPECT_EQ(pal.TCtoText(1020304), QStringLiteral("01:02:03:04"));
    EXPECT_EQ(ntsc.TCtoText(1020304), QStringLiteral("01:02:03;04"));
    EXPECT_EQ(pal.TCtoText(5), QStringLiteral("00:00:00:05"));
    // Only the range of the whole label is checked, not the frame field against the rate, so 99
    // frames are printed as they stand.
    EXPECT_EQ(pal.TCtoText(99), QStringLiteral("00:00:00:99"));
    struct Fail { qint32 tc; const char *message; };
    for (const Fail &f : {Fail{-1, "Error TC. Underflow"}, Fail{24000000, "Error TC. Overflow"}}) {
        EXPECT_EQ(pal.TCtoText(f.tc), QString());
        EXPECT_EQ(pal.Errormessage(), QLatin1String(f.message));
    }

    struct Case { const char *text; qint32 tc; const char *message; };
    // The digits are joined without padding the fields, so "1:2:3:4" is 1234, or 00:00:12:34, not
    // 01:02:03:04. A leading minus counts, and numbers too long for 32 bits are reported as
    // overflow or underflow by their sign.
    const Case cases[] = {
        {"10:00:00;00", 10000000, ""}, {"00:00:00:99", 99, ""},
        {"1:2:3:4", 1234, ""},         {"abc", 0, ""},
        {"24:00:00:00", 0, "Error TC. Overflow"},
        {"-00:00:01:00", 0, "Error TC. Underflow"},
        {"123456789012345", 0, "Error TC. Overflow"},
        {"-123456789012345", 0, "Error TC. Underflow"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(pal.TextToTC(QString::fromLatin1(c.text)), c.tc) << c.text;
        EXPECT_EQ(pal.Errormessage(), QLatin1String(c.message)) << c.text;
    }
    EXPECT_FALSE(pal.TextIsTC(QStringLiteral("00:00:00:00")));
    EXPECT_TRUE(pal.TextIsTC(QStringLiteral("00:00:01:00")));
}

TEST(TimeCodeOld, TransKeepsTheFrameCount)
{
    TimeCodeOld tc;
    // 00:00:01:00 at 25 is frame 25, which at 30 is still within the first second: label 25. The
    // duration is not kept.
    EXPECT_EQ(tc.TCtrans(100, 25, 30), 25);
    EXPECT_EQ(tc.TCtrans(-1, 25, 30), 0);
    EXPECT_TRUE(tc.Error());
}

TEST(TimeCodeOld, Dates)
{
    TimeCodeOld tc;
    // One hour and 10 frames at 25 are 3600 + 10 / 25 = 3600.4 seconds. Date counts its seconds
    // from the start of 1904, hence the year.
    const Date date = tc.TCtoTime(1000010);
    EXPECT_DOUBLE_EQ(date.totalSeconds(), 3600.4);
    EXPECT_EQ(date.year(), 1904);
    EXPECT_EQ(date.hour(), 1);
    // Half a second is 12.5 frames and is cut to 12.
    EXPECT_EQ(tc.TimeToTC(Date(3600.5)), 1000012);
    EXPECT_EQ(tc.TCtoTime(-1).totalSeconds(), 0);
    EXPECT_TRUE(tc.Error());

    // Clock time and back gives every frame again at whole rates.
    for (const double fps : {24.0, 25.0, 30.0, 50.0}) {
        TimeCodeOld calc(fps);
        const qint32 day = qint32(fps * 86400);
        // 7 shares no factor with these rates, so the steps still reach each possible frame number
        // within a second.
        for (qint32 n = 0; n < day; n += 7) {
            const qint32 label = calc.FramesToTC(n);
            ASSERT_EQ(calc.TimeToTC(calc.TCtoTime(label)), label) << fps << " " << n;
        }
    }
    // 29 frames are 1.16 seconds, which has no exact binary form; simply cutting the product with
    // 25 could land one frame too low.
    EXPECT_EQ(tc.TimeToTC(tc.TCtoTime(104)), 104);  // 00:00:01:04 at 25

    // A rate of 0 (the converter window's before a rate is chosen) does not fault.
    TimeCodeOld none(0);
    EXPECT_EQ(none.TimeToTC(none.TCtoTime(1000010)), 0);
    // Time of day of a calendar date.
    EXPECT_EQ(tc.TimeToTC(Date::fromComponents(2024, 5, 1, 10, 20, 30.5)), 10203012);
}
