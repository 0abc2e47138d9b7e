/*
 * Pins down how a TimeCode takes its rate: by name, by number, or by nominal rate, speed and drop
 * flag given apart. One table of expected rows drives the named cases, and a helper finds the day
 * length by wrapping a negative count. Other tests begin with a fresh TimeCode, which runs at 25,
 * and check what a rate change does to the frame count, the day length and the error state,
 * refused input included.
 */
#include "timecode/TimeCode.h"

#include <gtest/gtest.h>

namespace {

// Reads the protected day length through the public surface: the last frame
// of the day is the count that -1 wraps to.
qint32 dayLength(TimeCode tc)
{
    // tc is a copy, so the caller's count survives. At 25 the copy wraps to 2159999 and the result
    // is 2160000.
    tc.SetFrames(-1);
    return tc.GetFrames() + 1;
}

struct RateCase {
    const char *name;
    double nominal;
    double speed;
    bool dropframe;
    // Counts the frames that exist, so drop-frame rows are shorter: 29.97 DF skips 2 labels in
    // 1296 of the day's 1440 minutes, and 2592000 - 2592 = 2589408.
    qint32 day;
    const char *editRate;
};

// The order of the rows matters too, as the menu names are compared in sequence. Speeds are
// compared exactly, hence the full digits of 24000/1001 and its like.
const RateCase kRateTable[] = {
    {"23.98", 24, 23.976023976023978, false, 2073600, "24000 1001"},
    {"24", 24, 24, false, 2073600, "24 1"},
    {"25", 25, 25, false, 2160000, "25 1"},
    {"29.97 DF", 30, 29.97002997002997, true, 2589408, "30000 1001"},
    {"29.97 NDF", 30, 29.97002997002997, false, 2592000, "30000 1001"},
    {"30", 30, 30, false, 2592000, "30 1"},
    {"50", 50, 50, false, 4320000, "50 1"},
    {"59.94", 60, 59.94005994005994, true, 5178816, "60000 1001"},
};

} // namespace

// A name, in any letter case, set on a timecode or made a timecode of
// (atRate, at frame 0), selects the row of that name.
TEST(TimeCodeRate, NamesSelectTheRateTable)
{
    for (const RateCase &c : kRateTable) {
        TimeCode set;
        set.SetFps(QString::fromLatin1(c.name).toLower(), false);
        for (const TimeCode &tc : {set, TimeCode::atRate(QLatin1String(c.name))}) {
            EXPECT_EQ(tc.GetFps(), c.nominal) << c.name;
            EXPECT_EQ(tc.GetSpeed(), c.speed) << c.name;
            EXPECT_EQ(tc.speedP, c.speed) << c.name;
            EXPECT_EQ(tc.GetDropFrame(), c.dropframe) << c.name;
            EXPECT_EQ(dayLength(tc), c.day) << c.name;
            EXPECT_EQ(tc.GetEditRate(), QLatin1String(c.editRate)) << c.name;
            EXPECT_FALSE(tc.Error()) << c.name;
            EXPECT_EQ(tc.GetFrames(), 0) << c.name;
        }
    }
}

// The named rate is the row of that name, so "30" is 30 where the number
// 30 is 29.97; a name of no row leaves 25.
TEST(TimeCodeRate, AtRateMakesTheNamedRate)
{
    TimeCode number;
    number.SetFps(30.0);
    EXPECT_NE(number.GetSpeed(), TimeCode::atRate(QStringLiteral("30")).GetSpeed());
    EXPECT_EQ(TimeCode::atRate(QStringLiteral("31")).GetSpeed(), 25);
}

TEST(TimeCodeRate, SetDropFrameChangesOnlyTheFlag)
{
    for (const char *name : {"29.97 NDF", "29.97 DF", "25", "59.94"}) {
        SCOPED_TRACE(name);
        TimeCode tc;
        tc.SetFps(QString::fromLatin1(name), false);
        tc.SetFrames(123456);
        const qint32 day = dayLength(tc);
        const bool flag = tc.GetDropFrame();
        const double nominal = tc.GetFps();
        const double speed = tc.GetSpeed();
        tc.SetDropFrame(!flag);
        EXPECT_EQ(tc.GetDropFrame(), !flag);
        // The length belongs to the rate chosen, not to the flag: 29.97 DF with its flag cleared
        // still wraps at 2589408, not at 2592000.
        EXPECT_EQ(dayLength(tc), day);
        EXPECT_EQ(tc.GetFps(), nominal);
        EXPECT_EQ(tc.GetSpeed(), speed);
        EXPECT_EQ(tc.GetFrames(), 123456);
        EXPECT_FALSE(tc.Error());
    }
}

TEST(TimeCodeRate, TheMenuNamesAreTheTableInItsOrder)
{
    QStringList names;
    for (const RateCase &c : kRateTable)
        names.append(QLatin1String(c.name));
    EXPECT_EQ(TimeCode::rateNames(), names);
}

TEST(TimeCodeRate, UnknownNameChangesNothing)
{
    for (const char *name : {"", "60", "29.97", "PAL"}) {
        TimeCode tc;
        tc.SetFrames(100);
        // Asking to keep the time exposes a rate taken by mistake: 100 frames at 25 are 4 seconds,
        // which would become 240 at 60.
        tc.SetFps(QLatin1String(name), true);
        EXPECT_EQ(tc.GetFps(), 25) << name;
        EXPECT_EQ(tc.GetSpeed(), 25) << name;
        EXPECT_EQ(tc.GetFrames(), 100) << name;
        EXPECT_FALSE(tc.Error()) << name;
    }
}

TEST(TimeCodeRate, NumberForm)
{
    struct Case { double in; double nominal, speed; bool drop; };
    // A rate may be given a hundredfold, 2997 for 29.97. The number 59.94 keeps nominal 59, its
    // whole part, without drop frame, where the name 59.94 gives 60 with it.
    const Case cases[] = {
        {29.97, 30, 30000.0 / 1001, true},   {2997, 30, 30000.0 / 1001, true},
        {30, 30, 30000.0 / 1001, false},     {3000, 30, 30000.0 / 1001, false},
        {23.976, 24, 24000.0 / 1001, false}, {23.98, 24, 24000.0 / 1001, false},
        {2398, 24, 24000.0 / 1001, false},   {2500, 25, 25, false},
        {25, 25, 25, false},                 {24, 24, 24, false},
        {59.94, 59, 59.94, false},           {50, 50, 50, false},
    };
    for (const Case &c : cases) {
        TimeCode tc;
        tc.SetFps(c.in);
        EXPECT_EQ(tc.GetFps(), c.nominal) << c.in;
        EXPECT_EQ(tc.GetSpeed(), c.speed) << c.in;
        EXPECT_EQ(tc.GetDropFrame(), c.drop) << c.in;
        EXPECT_FALSE(tc.Error()) << c.in;
    }
}

TEST(TimeCodeRate, KeepTimeKeepsSecondsOtherwiseFrames)
{
    TimeCode kept;
    kept.SetFrames(250);
    kept.SetFps(QStringLiteral("24"), true);
    // 250 frames at 25 last 10 seconds, which take 240 frames at 24.
    EXPECT_EQ(kept.GetFrames(), 240);
    EXPECT_EQ(kept.GetText(), QStringLiteral("00:00:10:00"));

    TimeCode moved;
    moved.SetFrames(250);
    moved.SetFps(QStringLiteral("24"), false);
    EXPECT_EQ(moved.GetFrames(), 250);
    EXPECT_EQ(moved.GetText(), QStringLiteral("00:00:10:10"));
}

TEST(TimeCodeRate, FailedSetFpsLeavesWhatTheStepsLeave)
{
    TimeCode speed;
    speed.SetFps(QStringLiteral("29.97 DF"), false);
    speed.SetFrames(1000);
    // The zero speed is refused once the nominal rate is stored but before speed and flag are, so
    // the object ends up mixed: nominal 25 with the speed and drop flag of 29.97.
    speed.SetFps(25, 0, false, true);
    EXPECT_TRUE(speed.Error());
    EXPECT_EQ(speed.Errormessage(), QStringLiteral("Invalid Speed (SetFps)"));
    EXPECT_EQ(speed.GetFps(), 25);                  // taken before the check
    EXPECT_EQ(speed.GetSpeed(), 30000.0 / 1001);    // kept
    EXPECT_TRUE(speed.GetDropFrame());
    EXPECT_EQ(speed.GetFrames(), 1000);

    TimeCode rate;
    rate.SetFrames(1000);
    // Here speed and flag are stored before 120 is refused as a frame rate. Keeping the time would
    // have turned 1000 frames at 25 into 4800.
    rate.SetFps(120, 120, true, true);
    EXPECT_EQ(rate.Errormessage(), QStringLiteral("Invalid Framerate (SetFps)"));
    EXPECT_EQ(rate.GetSpeed(), 120);
    EXPECT_TRUE(rate.GetDropFrame());
    EXPECT_EQ(rate.GetFrames(), 1000);              // keeptime not applied
    EXPECT_EQ(dayLength(rate), 2160000);            // day length unchanged
}

TEST(TimeCodeRate, SubUnitRateGivesZeroDayWithoutFaults)
{
    TimeCode tc(0.5, 0.5, false);
    EXPECT_FALSE(tc.Error());
    // The nominal rate is held as a whole number, so 0.5 becomes 0 and the day has no frames to
    // wrap by.
    EXPECT_EQ(tc.GetFps(), 0);
    tc.SetFrames(-7);
    EXPECT_EQ(tc.GetFrames(), -7);                  // stored unchanged
    tc.SetText(QStringLiteral("01:00:00:12"));
    // At nominal 0 the hour adds 3600 * 0 frames, which leaves the 12.
    EXPECT_EQ(tc.GetFrames(), 12);
    EXPECT_EQ(tc.GetText(), QStringLiteral("00:00:00:12"));
}

TEST(TimeCodeRate, ErrorsAreStickyAndCloneCopiesThem)
{
    TimeCode tc;
    tc.Div(0);
    // Calls after the error still do their work, as the copy's 25 frames show, but do not clear
    // it.
    tc.SetFps(QStringLiteral("25"), false);
    tc.SetText(QStringLiteral("00:00:01:00"));
    EXPECT_TRUE(tc.Error());
    EXPECT_EQ(tc.Errormessage(), QStringLiteral("Error division by zero"));

    TimeCode copy = tc.Clone();
    EXPECT_TRUE(copy.Error());
    EXPECT_EQ(copy.GetFrames(), 25);
    copy.ClearError();
    EXPECT_FALSE(copy.Error());
    EXPECT_TRUE(copy.Errormessage().isEmpty());
    EXPECT_TRUE(tc.Error());
}

TEST(TimeCodeRate, GaugeAcceptsSixteenAndThirtyFive)
{
    TimeCode tc;
    tc.SetGauge(16);
    EXPECT_EQ(tc.GetGauge(), 16);
    EXPECT_FALSE(tc.Error());
    tc.SetGauge(8);
    EXPECT_EQ(tc.GetGauge(), 16);
    EXPECT_EQ(tc.Errormessage(),
              QStringLiteral("Invalid Gauge. Only 16 and 35 are allowed.(SetGauge)"));
}
