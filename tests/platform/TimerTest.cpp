/*
 * Runs a Timer against a scripted clock, so no real time passes. Each test sets a mode, moves the
 * clock forward and polls through one helper, then checks a counter that the Action signal raises.
 * The period is 500 ms throughout, and the cases sit on either side of that edge.
 */
#include "platform/ScriptedClock.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

namespace {

struct OneShot : ::testing::Test {
    ScriptedClock clock;
    // Members initialize in declaration order, so the scripted clock is already current when the
    // timer below is built.
    Clock *previous = Clock::setCurrent(&clock);
    Timer timer;
    int fired = 0;

    OneShot()
    {
        timer.setPeriod(500);
        QObject::connect(&timer, &Timer::Action, [this] { ++fired; });
    }
    // This body runs before the members are destroyed, so the current clock never points at a dead
    // one.
    ~OneShot() override { Clock::setCurrent(previous); }

    void after(int ms)
    {
        // Milliseconds become microseconds, 499 giving 499000; widening first keeps the product
        // from overflowing int.
        clock.advance(qint64(ms) * 1000);
        timer.poll();
    }
};

TEST_F(OneShot, FiresOnceWhenItsPeriodRunsOut)
{
    timer.setMode(Timer::ModeSingle);
    after(499);
    EXPECT_EQ(fired, 0);
    after(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.mode(), Timer::ModeOff);
    after(5000);
    EXPECT_EQ(fired, 1);
}

TEST_F(OneShot, OffThenOneShotRestartsTheFullPeriod)
{
    timer.setMode(Timer::ModeSingle);
    after(300);
    timer.setMode(Timer::ModeSingle); // already running: no restart
    // 300 + 200 reaches the first period's end; a restart would have left 300 ms to go.
    after(200);
    EXPECT_EQ(fired, 1);

    timer.setMode(Timer::ModeSingle);
    after(300);
    timer.setMode(Timer::ModeOff);
    timer.setMode(Timer::ModeSingle);
    after(300);
    EXPECT_EQ(fired, 1);
    after(200);
    EXPECT_EQ(fired, 2);
}

TEST_F(OneShot, OffNeverFires)
{
    timer.setMode(Timer::ModeSingle);
    timer.setMode(Timer::ModeOff);
    after(1000);
    EXPECT_EQ(fired, 0);
}

TEST_F(OneShot, RepeatingFiresEveryPeriodUntilSwitched)
{
    timer.setMode(Timer::ModeMultiple);
    after(500);
    after(499);
    EXPECT_EQ(fired, 1);
    after(1);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(timer.mode(), Timer::ModeMultiple);
    // A late poll fires once and counts the next period from then.
    after(1700);
    EXPECT_EQ(fired, 3);
    after(499);
    EXPECT_EQ(fired, 3);

    // Falling back to one-shot fires once more, a full period later.
    timer.setMode(Timer::ModeSingle);
    after(499);
    EXPECT_EQ(fired, 3);
    after(1);
    EXPECT_EQ(fired, 4);
    after(1000);
    EXPECT_EQ(fired, 4);
    EXPECT_EQ(timer.mode(), Timer::ModeOff);
}

TEST_F(OneShot, RepeatingActionMaySwitchTheTimerOff)
{
    // Slots run in the order they were connected, so the count rises before this one switches the
    // timer off.
    QObject::connect(&timer, &Timer::Action, [this] { timer.setMode(Timer::ModeOff); });
    timer.setMode(Timer::ModeMultiple);
    after(500);
    after(500);
    EXPECT_EQ(fired, 1);
}

} // namespace
