/*
 * Keeps the process-wide clock in an atomic pointer, with a steady clock, built on first use, as
 * fallback.
 */
#include "platform/Clock.h"

#include "platform/SteadyClock.h"

#include <atomic>

namespace {
std::atomic<Clock *> installed{nullptr};
}

Clock &Clock::current()
{
    static SteadyClock steady;
    Clock *clock = installed.load();
    return clock ? *clock : steady;
}

Clock *Clock::setCurrent(Clock *clock)
{
    return installed.exchange(clock);
}
