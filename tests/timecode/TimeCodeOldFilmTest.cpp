/*
 * Checks the film side of TimeCodeOld: lengths in feet and metres, key codes, and the same frames
 * seen as timecode. The gauge decides how many frames a foot, metre or key number holds, and
 * pulldown decides whether video or film frames are counted, so both are set before converting. A
 * failed conversion returns 0 or an empty text and leaves its reason in Errormessage(), which the
 * tests read straight after the call.
 */
#include "timecode/TimeCodeOld.h"

#include <gtest/gtest.h>

namespace {

TimeCodeOld calculator(double fps, qint32 gauge, bool pulldown = false)
{
    TimeCodeOld tc(fps);
    tc.Gauge(gauge);
    tc.Pulldown(pulldown);
    return tc;
}

// A subclass that breaks the gauge rule, to reach the gauge check.
class BadGauge : public TimeCodeOld {
public:
    // Writes the field directly, because Gauge(8) would be refused and leave the old value.
    BadGauge() { gaugeP = 8; }
};

} // namespace

TEST(TimeCodeOldFilm, Feet)
{
    TimeCodeOld tc;
    struct Case { qint32 gauge; double feet; qint32 frames; };
    // The two decimals are a count of frames, not a fraction: at 35, with 16 frames a foot, 1.15
    // is 16 + 15 = 31. Frames past the foot run on, so 1.20 is 36. At 16 a foot has 40 frames, and
    // 2.2 means 2 feet and 20 frames, 100.
    const Case cases[] = {{35, 1.15, 31}, {35, 2.03, 35}, {35, 100, 1600}, {35, 1.20, 36},
                          {16, 1.13, 53}, {16, 2.2, 100}};
    for (const Case &c : cases) {
        tc.Gauge(c.gauge);
        EXPECT_EQ(tc.FeetToFrames(c.feet), c.frames) << c.gauge << " " << c.feet;
    }
    tc.Gauge(35);
    // 1600 frames at the default 25 are 64 seconds, 00:01:04:00.
    EXPECT_EQ(tc.FeetToTC(100), 10400);
    EXPECT_DOUBLE_EQ(tc.FramesToFeet(31), 1.15);
    EXPECT_DOUBLE_EQ(tc.TCtoFeet(10400), 100);
    tc.Gauge(16);
    EXPECT_DOUBLE_EQ(tc.FramesToFeet(53), 1.13);

    EXPECT_EQ(tc.FeetToFrames(-0.5), 0);
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid Feet. Feet must be positive."));
    EXPECT_EQ(tc.FeetToTC(-0.5), 0);
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid Feet. Feet must be positive."));
    EXPECT_EQ(tc.FramesToFeet(-1), 0);
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid Frames. Frames must be positive."));
    EXPECT_EQ(tc.TCtoFeet(-1), 0);
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid frames. Frames must be positive."));
}

TEST(TimeCodeOldFilm, Metres)
{
    TimeCodeOld tc = calculator(25, 16);
    EXPECT_DOUBLE_EQ(tc.FramesToMeter(131), 1);
    // A metre holds 131 frames at 16; 1.5 x 131 = 196.5 is cut to 196. The lost half frame is why
    // the way back gives 196 / 131 and not 1.5.
    EXPECT_EQ(tc.MeterToFrames(1.5), 196);
    EXPECT_EQ(tc.MeterToTC(1.5), 721);  // 196 frames at 25
    EXPECT_DOUBLE_EQ(tc.TCtoMeter(721), 196.0 / 131);
    EXPECT_EQ(tc.MeterToFrames(-1), 0);
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid Meter. Frames must be positive."));
    EXPECT_EQ(tc.FramesToMeter(-1), 0);
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid Frames. Frames must be positive."));
}

TEST(TimeCodeOldFilm, Gauge)
{
    TimeCodeOld tc;
    tc.Gauge(16);
    tc.Gauge(8);
    EXPECT_EQ(tc.Gauge(), 16);
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid Gauge. Only 16 and 35 are allowed."));

    BadGauge bad;
    const QString message = QStringLiteral("Invalid Gauge. Only 16 and 35 are allowed.");
    // The argument is invalid as well, so the gauge message shows which check comes first.
    EXPECT_EQ(bad.TCtoFeet(-1), 0);  // the gauge is checked first
    EXPECT_EQ(bad.Errormessage(), message);
    EXPECT_EQ(bad.FramesToKey(10, QString()), QString());
    EXPECT_EQ(bad.Errormessage(), message);
    EXPECT_EQ(bad.KeyToTC(QStringLiteral("0001+00")), 0);
    EXPECT_EQ(bad.Errormessage(), message);
}

TEST(TimeCodeOldFilm, KeyCodes)
{
    TimeCodeOld tc;
    const QString prefix = QStringLiteral("KJ ");
    // At 35 a key number spans 16 frames: 1234 x 16 + 5 = 19749.
    EXPECT_EQ(tc.FramesToKey(19749, prefix), QStringLiteral("KJ 1234+05"));
    EXPECT_EQ(tc.KeyToFrames(QStringLiteral("KJ 1234+05")), 19749);
    EXPECT_EQ(tc.KeyPrefix(QStringLiteral("KJ 1234+05")), prefix);
    EXPECT_EQ(tc.KeyPrefix(QStringLiteral("1234+05")), QString());
    EXPECT_EQ(tc.KeyToFrames(QStringLiteral("12+03")), 195);  // short texts pad with blanks
    EXPECT_EQ(tc.KeyOffset(QStringLiteral("KJ 1234+05"), 20), QStringLiteral("KJ 1235+09"));

    struct Fail { qint32 gauge; const char *key; qint32 offset; const char *message; };
    // The full stop tells the limits apart: KeyOffset's messages end with one, FramesToKey's
    // overflow does not. An offset of -19750 from frame 19749 lands on -1, just below zero.
    const Fail fails[] = {
        {35, "KJ 1234+05", -19750, "Invalid Frames. Underflow."},
        {35, "0000+00", 350000, "Invalid Frames. Overflow."},
        {35, "0000+00", 160000, "Invalid Frames. Overflow"},  // FramesToKey's own limit
        {16, "0000+00", 160000, "Invalid Frames. Overflow."},
    };
    for (const Fail &f : fails) {
        tc.Gauge(f.gauge);
        EXPECT_EQ(tc.KeyOffset(QLatin1String(f.key), f.offset), QString()) << f.offset;
        EXPECT_EQ(tc.Errormessage(), QLatin1String(f.message)) << f.gauge << " " << f.offset;
    }
    tc.Gauge(16);
    // At 16 a key number spans 20 frames, so 160000 / 20 = 8000 still fits the four digits. At 35
    // the last key is 9999 x 16 + 15 = 159999.
    EXPECT_EQ(tc.FramesToKey(160000, QString()), QStringLiteral("8000+00"));
    tc.Gauge(35);
    EXPECT_EQ(tc.FramesToKey(159999, QString()), QStringLiteral("9999+15"));
    EXPECT_EQ(tc.FramesToKey(160000, QString()), QString());
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid Frames. Overflow"));
    EXPECT_EQ(tc.FramesToKey(-1, QString()), QString());
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Invalid Frames. Frames must be positive."));
}

TEST(TimeCodeOldFilm, PulldownCountsFilmFramesThroughClockTime)
{
    TimeCodeOld video = calculator(30, 35, false);
    // One second and 15 frames at 30 are 45 frames, 2 x 16 + 13.
    EXPECT_EQ(video.TCtoKey(115, QString()), QStringLiteral("0002+13"));
    EXPECT_EQ(video.KeyToTC(QStringLiteral("0002+13")), 115);

    TimeCodeOld film = calculator(30, 35, true);
    // With pulldown the same 1.5 seconds count as 36 film frames at 24, 2 x 16 + 4. The offset
    // below adds another 36, and 72 is 4 x 16 + 8.
    EXPECT_EQ(film.TCtoKey(115, QString()), QStringLiteral("0002+04"));
    EXPECT_EQ(film.KeyToTC(QStringLiteral("0002+04")), 115);
    EXPECT_EQ(film.KeyTCOffset(QStringLiteral("0002+04"), 115), QStringLiteral("0004+08"));

    EXPECT_EQ(film.TCtoKey(-1, QString()), QString());
    EXPECT_EQ(film.Errormessage(), QStringLiteral("Invalid frames. Frames must be positive."));
    EXPECT_EQ(film.KeyTCOffset(QStringLiteral("0002+04"), -1), QString());
    EXPECT_EQ(film.Errormessage(), QStringLiteral("Invalid frames. Frames must be positive."));
}
