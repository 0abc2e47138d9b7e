#pragma once

#include "platform/Clock.h"

// The monotonic system clock, counted from an arbitrary start.
class SteadyClock : public Clock {
public:
    qint64 microseconds() const override;
};
