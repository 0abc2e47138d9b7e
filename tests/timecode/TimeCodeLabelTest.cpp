/*
 * Checks that TimeCode turns frame numbers into hour, minute, second and frame labels and back
 * without loss, over whole days and at the edges. Drop-frame labels are compared with libavutil as
 * an independent reference; the other tests use round trips and tables of worked values. A test
 * that needs a rate other than the default 25 sets it first, then stores a position as frames,
 * fields, packed number or text and reads it back in another form from the same object. The loops
 * over every frame give up after a few failures, so that one broken rule does not flood the
 * output.
 */
#include "timecode/TimeCode.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/timecode.h>
}

#include <cstdio>

namespace {

// Opens the protected drop-frame conversions to the tests.
class OpenTimeCode : public TimeCode {
public:
    using TimeCode::DropIt;
    using TimeCode::TimeCode;
    using TimeCode::undropit;
    explicit OpenTimeCode(const char *rate) { SetFps(QLatin1String(rate), false); }
};

// Frame -1 wraps to the day's last frame, so one more is the day's length: 2159999 + 1 = 2160000
// at 25. The parameter is a copy, which leaves the caller's position alone.
qint32 dayLength(TimeCode tc)
{
    tc.SetFrames(-1);
    return tc.GetFrames() + 1;
}

// The two-digit field of libavutil's "HH:MM:SS;FF" at a position.
int field(const char *text, int at)
{
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// Every frame of a day at a drop-frame rate carries the label that libavutil
// gives it.
void expectLabelsMatchLibav(const char *rate, AVRational speed)
{
    OpenTimeCode tc(rate);
    AVTimecode av;
    // A failed ASSERT returns from this helper at once, so av is not used without having been set
    // up.
    ASSERT_EQ(av_timecode_init(&av, speed, AV_TIMECODE_FLAG_DROPFRAME | AV_TIMECODE_FLAG_24HOURSMAX,
                               0, nullptr),
              0);
    const qint32 day = dayLength(tc);
    char expected[AV_TIMECODE_STR_SIZE];
    char ours[AV_TIMECODE_STR_SIZE];
    int mismatches = 0;
    for (qint32 n = 0; n < day && mismatches < 5; ++n) {
        tc.SetFrames(n);
        qint32 h, m, s, f;
        tc.GetTC(h, m, s, f);
        av_timecode_make_string(&av, expected, n);
        // The fields start at 0, 3, 6 and 9, one separator apart. The ';' at 8 confirms that
        // libavutil is counting drop frame too.
        if (field(expected, 0) != h || field(expected, 3) != m || field(expected, 6) != s
            || field(expected, 9) != f || expected[8] != ';') {
            std::snprintf(ours, sizeof ours, "%02d:%02d:%02d;%02d", h, m, s, f);
            ADD_FAILURE() << rate << " frame " << n << ": " << ours << " != " << expected;
            ++mismatches;
        }
        // The label sets the same frame again.
        tc.SetTC(h, m, s, f);
        if (tc.GetFrames() != n) {
            ADD_FAILURE() << rate << " label " << ours << " sets " << tc.GetFrames();
            ++mismatches;
        }
        // undropit must give each frame of the day a number of its own, or DropIt could not lead
        // back to n.
        if (tc.DropIt(tc.undropit(n)) != n) {
            ADD_FAILURE() << rate << " DropIt(undropit(" << n << "))";
            ++mismatches;
        }
        // The text form, on a sample (it is the same digits, with a semicolon).
        if (n % 997 == 0 && tc.GetText() != QLatin1String(expected)) {
            ADD_FAILURE() << rate << " text " << tc.GetText().toStdString() << " != " << expected;
            ++mismatches;
        }
    }
}

} // namespace

TEST(TimeCodeLabel, DropFrame2997MatchesLibavEveryFrame)
{
    expectLabelsMatchLibav("29.97 DF", AVRational{30000, 1001});
}

// This rate drops frames although its name has no DF mark: four labels are skipped in a minute
// instead of two, and none in each tenth minute.
TEST(TimeCodeLabel, DropFrame5994MatchesLibavEveryFrame)
{
    expectLabelsMatchLibav("59.94", AVRational{60000, 1001});
}

TEST(TimeCodeLabel, EveryFrameOfADayRoundTripsAtEveryRate)
{
    for (const QString &rate : TimeCode::rateNames()) {
        TimeCode tc;
        tc.SetFps(rate, false);
        const qint32 day = dayLength(tc);
        qint32 failures = 0;
        for (qint32 n = 0; n < day && failures < 5; ++n) {
            tc.SetFrames(n);
            // The label is one decimal number with two digits a field: frame 93079 at 25 is
            // 01:02:03:04, packed as 1020304.
            const qint32 label = tc.GetTC();
            tc.SetTC(label);
            if (tc.GetFrames() != n) {
                ADD_FAILURE() << rate.toStdString() << " frame " << n << " label " << label;
                ++failures;
            }
        }
    }
}

TEST(TimeCodeLabel, TextRoundTripsAtEveryRate)
{
    // GetText and SetText over every frame of the first and last hour and a
    // stride through the rest of the day; the text is the label's fields.
    for (const QString &rate : TimeCode::rateNames()) {
        TimeCode tc;
        tc.SetFps(rate, false);
        const qint32 day = dayLength(tc);
        const qint32 hour = day / 24;
        // A quarter of an hour at either end goes frame by frame, the rest in steps of 101. At 25
        // an hour has 90000 frames, so the first 22500 are taken one by one.
        for (qint32 n = 0; n < day; n += (n < hour / 4 || n > day - hour / 4) ? 1 : 101) {
            tc.SetFrames(n);
            const QString text = tc.GetText();
            qint32 h, m, s, f;
            tc.GetTC(h, m, s, f);
            char fields[16];
            std::snprintf(fields, sizeof fields, "%02d:%02d:%02d%c%02d", h, m, s, tc.GetDropFrame() ? ';' : ':', f);
            ASSERT_EQ(text, QLatin1String(fields)) << rate.toStdString();
            // Moves away from n first; otherwise a SetText that did nothing would still pass.
            tc.SetFrames(0);
            tc.SetText(text);
            ASSERT_EQ(tc.GetFrames(), n) << rate.toStdString() << " " << text.toStdString();
        }
    }
}

TEST(TimeCodeLabel, DropFrameLabels)
{
    struct Case { const char *rate; qint32 frame; const char *text; };
    // Ten minutes at 29.97 hold 10 x 1800 - 9 x 2 = 17982 frames, an hour six times that, 107892.
    // At 59.94 they hold 36000 - 9 x 4 = 35964, so frame 35966 is ;02 of minute ten.
    const Case cases[] = {
        {"29.97 DF", 1800, "00:01:00;02"},   {"29.97 DF", 17982, "00:10:00;00"},
        {"29.97 DF", 107892, "01:00:00;00"}, {"29.97 DF", 2589407, "23:59:59;29"},
        {"29.97 DF", 1799, "00:00:59;29"},   {"29.97 NDF", 1800, "00:01:00:00"},
        {"59.94", 2, "00:00:00;02"},         {"59.94", 3, "00:00:00;03"},
        {"59.94", 35966, "00:10:00;02"},     {"59.94", 3600, "00:01:00;04"},
    };
    for (const Case &c : cases) {
        OpenTimeCode tc(c.rate);
        tc.SetFrames(c.frame);
        EXPECT_EQ(tc.GetText(), QLatin1String(c.text)) << c.rate << " " << c.frame;
    }
}

TEST(TimeCodeLabel, SkippedLabelsSetTheFramesBeforeThem)
{
    struct Case { const char *rate; qint32 h, m, s, f, frame; };
    // A label that does not exist still sets a frame just before the minute. At 29.97 both skipped
    // labels give 1799; at 59.94 the four spread over 3597 to 3599, ;00 and ;01 sharing the first.
    // Minute ten skips nothing, so its ;00 is the real frame 17982.
    const Case cases[] = {
        {"29.97 DF", 0, 1, 0, 0, 1799}, {"29.97 DF", 0, 1, 0, 1, 1799},
        {"29.97 DF", 0, 10, 0, 0, 17982}, {"59.94", 0, 1, 0, 0, 3597},
        {"59.94", 0, 1, 0, 1, 3597},    {"59.94", 0, 1, 0, 2, 3598},
        {"59.94", 0, 1, 0, 3, 3599},    {"59.94", 0, 1, 0, 4, 3600},
    };
    for (const Case &c : cases) {
        OpenTimeCode tc(c.rate);
        tc.SetTC(c.h, c.m, c.s, c.f);
        EXPECT_EQ(tc.GetFrames(), c.frame) << c.rate << " " << c.m << ":" << c.s << ";" << c.f;
    }
}

TEST(TimeCodeLabel, FramesWrapIntoTheDay)
{
    TimeCode tc;
    struct Case { qint32 in, stored; };
    // Negative frames count back from the day's end. INT_MIN is widened before negation because
    // its positive does not fit 32 bits: 2147483648 % 2160000 = 443648, which leaves 1716352.
    const Case frames[] = {{-1, 2159999}, {2160000, 0}, {-2160000, 0}, {-2160001, 2159999},
                           {4320005, 5}, {INT_MIN, 2160000 - (-(qint64(INT_MIN)) % 2160000)}};
    for (const Case &c : frames) {
        tc.SetFrames(c.in);
        EXPECT_EQ(tc.GetFrames(), c.stored) << c.in;
    }
    // A negative label is a negative time: -100 is minus one second, 25 frames before the day's
    // end. Hour 25 wraps to hour 1, frame 90000.
    const Case labels[] = {{-100, 2159975}, {25000000, 90000}, {1020304, 93079}};
    for (const Case &c : labels) {
        tc.SetTC(c.in);
        EXPECT_EQ(tc.GetFrames(), c.stored) << c.in;
    }
    tc.SetTC(INT_MIN);  // no overflow on negation
    EXPECT_GE(tc.GetFrames(), 0);
    EXPECT_LT(tc.GetFrames(), 2160000);
    tc.SetTC(INT_MAX, INT_MAX, INT_MAX, INT_MAX);  // saturates, still a frame of the day
    EXPECT_GE(tc.GetFrames(), 0);
    EXPECT_LT(tc.GetFrames(), 2160000);
}

TEST(TimeCodeLabel, FieldsAndFramesOnly)
{
    TimeCode tc;
    tc.SetFrames(93079);
    qint32 h, m, s, f;
    tc.GetTC(h, m, s, f);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(f, 4);
    EXPECT_EQ(tc.GetTC(), 1020304);
    EXPECT_EQ(tc.GetFramesOnly(), 4);
}

TEST(TimeCodeLabel, NextSecond)
{
    struct Case { const char *rate; const char *from, *to; };
    // The step goes to the start of the next second and does not add a second's worth of frames:
    // from 10:13 to 11:00, not 11:13. The last second of the day leads to zero.
    const Case cases[] = {
        {"25", "00:00:10:13", "00:00:11:00"},
        {"25", "23:59:59:24", "00:00:00:00"},
        {"29.97 DF", "00:00:58;10", "00:00:59;00"},
        // The first label of a dropped minute, not the skipped ones.
        {"29.97 DF", "00:00:59;10", "00:01:00;02"},
        {"29.97 DF", "00:09:59;10", "00:10:00;00"},
        {"59.94", "00:00:59;57", "00:01:00;04"},
    };
    for (const Case &c : cases) {
        TimeCode tc;
        tc.SetFps(QLatin1String(c.rate), false);
        tc.SetText(QLatin1String(c.from));
        tc.SetNextSecond();
        EXPECT_EQ(tc.GetText(), QLatin1String(c.to)) << c.rate << " " << c.from;
    }
}

TEST(TimeCodeLabel, Seconds)
{
    TimeCode ntsc;
    ntsc.SetFps(QStringLiteral("29.97 DF"), false);
    ntsc.SetTotalSeconds(1);
    // One second is 29.97 frames, rounded to 30. Reading back gives the time of those 30 frames,
    // 30 x 1001 / 30000 = 1.001, not the second that was set.
    EXPECT_EQ(ntsc.GetFrames(), 30);
    EXPECT_DOUBLE_EQ(ntsc.GetTotalSeconds(), 1.001);

    TimeCode pal;
    pal.SetTotalSeconds(-1);
    EXPECT_EQ(pal.GetFrames(), -25);  // not wrapped
    pal.SetTotalSeconds(1e300);
    EXPECT_EQ(pal.GetFrames(), INT_MAX);
    pal.SetTotalSeconds(0.02);
    EXPECT_EQ(pal.GetFrames(), 1);  // 0.5 frame rounds up
}

TEST(TimeCodeLabel, Arithmetic)
{
    TimeCode a, b;
    a.SetFrames(10);
    b.SetFrames(25);
    TimeCode sum = a.Clone();
    sum.Plus(b);
    EXPECT_EQ(sum.GetFrames(), 35);
    TimeCode diff = a.Clone();
    diff.Minus(b);
    EXPECT_EQ(diff.GetFrames(), 2160000 - 15);
    EXPECT_EQ(a.GetFrames(), 10);  // clones are independent

    struct Case { qint32 frames; double factor; qint32 result; };
    // Products are cut to whole frames, 12.5 to 12, and then wrapped into the day. 2000000 x 1e6
    // passes 32 bits, so it must be reduced by the day before it is narrowed; the remainder is
    // 2000000 again.
    const Case mult[] = {{25, 0.5, 12}, {25, 2, 50}, {100, -1, 2159900},
                         {2000000, 1e6, qint32(2000000000000LL % 2160000)}};
    for (const Case &c : mult) {
        TimeCode tc;
        tc.SetFrames(c.frames);
        tc.Mult(c.factor);
        EXPECT_EQ(tc.GetFrames(), c.result) << c.frames << " x " << c.factor;
    }
    // Only the whole part of the divisor counts: 2.9 divides by 2 and gives 12. A divisor of 0.5
    // has none, yet gives 0 without an error, unlike an exact 0, which keeps the frames and sets
    // the message.
    const Case div[] = {{25, 0.5, 0}, {25, 2.9, 12}, {25, -5, 2159995}};
    for (const Case &c : div) {
        TimeCode tc;
        tc.SetFrames(c.frames);
        tc.Div(c.factor);
        EXPECT_EQ(tc.GetFrames(), c.result) << c.frames << " / " << c.factor;
        EXPECT_FALSE(tc.Error());
    }
    TimeCode zero;
    zero.SetFrames(25);
    zero.Div(0);
    EXPECT_EQ(zero.GetFrames(), 25);
    EXPECT_EQ(zero.Errormessage(), QStringLiteral("Error division by zero"));
}
