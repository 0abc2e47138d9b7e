/*
 * Keeps a due time in microseconds on Clock and uses a single-shot QTimer only to call poll(),
 * which compares the clock with that time and then either waits on or fires.
 */
#include "platform/Timer.h"

#include "platform/Clock.h"

#include <algorithm>

Timer::Timer(QObject *parent) : QObject(parent)
{
    wake_.setSingleShot(true);
    connect(&wake_, &QTimer::timeout, this, &Timer::poll);
}

void Timer::setPeriod(int milliseconds)
{
    periodMs_ = std::max(0, milliseconds);
}

void Timer::setMode(Mode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    if (mode_ == ModeOff) {
        wake_.stop();
        return;
    }
    dueMicroseconds_ = Clock::current().microseconds() + qint64(periodMs_) * 1000;
    wakeAfterRemainder();
}

void Timer::poll()
{
    if (mode_ == ModeOff)
        return;
    const qint64 now = Clock::current().microseconds();
    if (now < dueMicroseconds_) {
        wakeAfterRemainder();
        return;
    }
    if (mode_ == ModeSingle) {
        mode_ = ModeOff;
        wake_.stop();
    } else {
        // Counted from now: a late poll does not fire a burst to catch up.
        dueMicroseconds_ = now + qint64(periodMs_) * 1000;
        wakeAfterRemainder();
    }
    // Emitted last, so a slot that calls setMode() has its choice stand.
    emit Action();
}

void Timer::wakeAfterRemainder()
{
    const qint64 left = dueMicroseconds_ - Clock::current().microseconds();
    // Rounded up, so that 1500 microseconds left wait 2 ms, not 1; a wake that still comes early
    // re-arms through poll().
    wake_.start(int(std::clamp<qint64>((left + 999) / 1000, 0, periodMs_)));
}
