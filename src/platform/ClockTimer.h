#pragma once

#include <QObject>
#include <QTimer>

// A timer measured on Clock::current(), so tests move time by hand. While it
// runs it looks at the clock on a short tick; poll() looks at once. GUI thread.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Off, Single, Multiple };

    explicit ClockTimer(int periodMilliseconds, QObject *parent = nullptr);

    // Single and Multiple (re)start the period from now; Off stops.
    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    int period() const { return periodMs_; }

    // Fires Action when the period has passed; a Single timer then turns Off.
    void poll();

signals:
    void Action();

private:
    int periodMs_;
    Mode mode_ = Mode::Off;
    qint64 startedAt_ = 0;
    QTimer tick_;
};
