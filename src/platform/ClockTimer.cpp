/*
 * Compares the clock with a start time on each tick and emits Action once the period has passed.
 */
#include "platform/ClockTimer.h"

#include "platform/Clock.h"

#include <algorithm>

ClockTimer::ClockTimer(int periodMilliseconds, QObject *parent)
    : QObject(parent), periodMs_(std::max(1, periodMilliseconds))
{
    // A 4 ms period ticks every 4 ms, a 500 ms one every 10 ms.
    tick_.setInterval(std::min(periodMs_, 10));
    connect(&tick_, &QTimer::timeout, this, &ClockTimer::poll);
}

void ClockTimer::setMode(Mode mode)
{
    mode_ = mode;
    startedAt_ = Clock::current().microseconds();
    if (mode_ == Mode::Off)
        tick_.stop();
    else
        tick_.start();
}

void ClockTimer::poll()
{
    if (mode_ == Mode::Off)
        return;
    const qint64 now = Clock::current().microseconds();
    if (now - startedAt_ < qint64(periodMs_) * 1000)
        return;
    if (mode_ == Mode::Single) {
        mode_ = Mode::Off;
        tick_.stop();
    } else {
        // The state is settled before the signal, so a slot's own setMode call is not overwritten.
        startedAt_ = now;
    }
    emit Action();
}
