/*
 * Reads the standard library's steady clock in microseconds, for measuring intervals, not dates.
 */
#include "platform/SteadyClock.h"

#include <chrono>

qint64 SteadyClock::microseconds() const
{
    using namespace std::chrono;
    return duration_cast<std::chrono::microseconds>(steady_clock::now().time_since_epoch()).count();
}
