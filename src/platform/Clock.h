#pragma once

#include <QtGlobal>

// A microsecond clock for measuring time spans (not a time of day).
// Implementations may be read from any thread.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 microseconds() const = 0;

    // The installed clock; SteadyClock when none is.
    static Clock &current();
    // Installs one (not owned; nullptr: the steady clock) and returns the one it replaces.
    static Clock *setCurrent(Clock *clock);
};
