/*
 * Drives a 500 ms timer with a scripted clock, in microseconds, so no real time passes; poll makes
 * the timer look at the clock.
 */
#include "platform/ClockTimer.h"
#include "platform/ScriptedClock.h"

#include <gtest/gtest.h>

TEST(ClockTimer, FiresOncePeriodAfterTheLastStart)
{
    ScriptedClock clock;
    Clock *saved = Clock::setCurrent(&clock);
    ClockTimer timer(500);
    int fired = 0;
    QObject::connect(&timer, &ClockTimer::Action, [&fired] { ++fired; });
    timer.setMode(ClockTimer::Mode::Single);
    for (int change = 0; change < 2; ++change) { // restarted 200 ms apart
        clock.advance(200000);
        timer.poll();
        timer.setMode(ClockTimer::Mode::Single);
    }
    // The last start was at 400 ms, so this is 899 ms after the first start but only 499 after the
    // last.
    clock.advance(499000);
    timer.poll();
    EXPECT_EQ(fired, 0);
    clock.advance(1000);
    timer.poll();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.mode(), ClockTimer::Mode::Off);
    clock.advance(5000000);
    timer.poll();
    EXPECT_EQ(fired, 1);

    timer.setMode(ClockTimer::Mode::Multiple);
    for (int period = 0; period < 3; ++period) {
        clock.advance(500000);
        timer.poll();
    }
    // One single shot and three periods.
    EXPECT_EQ(fired, 4);
    Clock::setCurrent(saved);
}
