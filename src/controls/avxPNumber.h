#pragma once

#include "style/avxNumber.h"

#include <QLabel>
#include <QPointer>
#include <QSlider>

#include <memory>

class Timer;

// A slider bound to an avxNumber: every change of its value is written into
// the number, shown in a companion label, restarts the owner's countdown
// timer and is reported through ValueHasChanged. A change made while the
// Option (Alt) key is down returns the slider to its default.
class avxPNumber : public QSlider {
    Q_OBJECT

public:
    // Unbound: a fresh number of its own, no label, no timer.
    explicit avxPNumber(QWidget *parent = nullptr);
    // Created and bound at once (see AvxPNumber).
    avxPNumber(int minimum, int maximum, int defaultValue, std::shared_ptr<avxNumber> key,
               QLabel *label, Timer *countdown, QWidget *parent = nullptr);

    QPointer<QLabel> label;
    std::shared_ptr<avxNumber> key;
    int defaultValue = 0; // where an Option-change returns ("default" is a C++ keyword)
    int top0 = 0;         // kept for the owner
    int parentkind = 0;   // kept for the owner
    QPointer<Timer> countdown;

    // Binds the slider: range, default, number, label, then the slider's
    // value from the number, and the timer last, so binding never arms a
    // timer the slider did not have before.
    void AvxPNumber(int minimum, int maximum, int defaultValue, std::shared_ptr<avxNumber> key,
                    QLabel *label, Timer *countdown);

    void Event_MouseEnter();
    void Event_ValueChanged();

signals:
    // After a change reached the label, the number and the timer.
    void ValueHasChanged();

protected:
    void enterEvent(QEnterEvent *event) override;
};
