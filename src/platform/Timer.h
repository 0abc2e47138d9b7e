#pragma once

#include <QObject>
#include <QTimer>

// A window timer with an off, a one-shot and a repeating mode. Its period is
// counted on the installed Clock, so a scripted clock drives it in tests:
// poll() fires the action once the period has run out. The event loop polls
// by itself. GUI thread only.
class Timer : public QObject {
    Q_OBJECT

public:
    enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    explicit Timer(QObject *parent = nullptr);

    int period() const { return periodMs_; }
    void setPeriod(int milliseconds);

    Mode mode() const { return mode_; }
    // Switching to one-shot or repeating from another mode starts a full
    // period; setting the mode it already has changes nothing.
    void setMode(Mode mode);

    // Fires the action when the period has run out; one-shot then goes off,
    // repeating starts the next period.
    void poll();

signals:
    void Action();

private:
    void wakeAfterRemainder();

    int periodMs_ = 1000;
    Mode mode_ = ModeOff;
    qint64 dueMicroseconds_ = 0;
    QTimer wake_;
};
