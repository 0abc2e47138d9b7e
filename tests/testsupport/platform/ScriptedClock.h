#pragma once

#include "platform/Clock.h"

#include <atomic>

// A clock for tests that moves only when told. It starts at one second, so
// no reading is 0 (which callers may use for "never started").
class ScriptedClock : public Clock {
public:
    void set(qint64 microseconds) { now_.store(microseconds); }
    void advance(qint64 microseconds) { now_.fetch_add(microseconds); }

    qint64 microseconds() const override { return now_.load(); }

private:
    std::atomic<qint64> now_{1000000};
};
