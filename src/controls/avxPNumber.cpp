/*
 * Passes slider changes on to the shared avxNumber, the label and the countdown. A change by the
 * user or by setValue raises valueChanged, which runs Event_ValueChanged inside guarded. Label and
 * number must both be bound by then, or NilObjectError is thrown.
 */
#include "controls/avxPNumber.h"

#include "platform/Guarded.h"
#include "platform/KeyState.h"
#include "platform/NilObjectError.h"
#include "platform/Timer.h"

avxPNumber::avxPNumber(QWidget *parent)
    : QSlider(Qt::Horizontal, parent), key(std::make_shared<avxNumber>())
{
    connect(this, &QSlider::valueChanged, this, [this] {
        guarded(seriousErrorMessage(QStringLiteral("avxPNumber.ValueChanged")),
                [this] { Event_ValueChanged(); });
    });
}

avxPNumber::avxPNumber(int minimum, int maximum, int defaultValue, std::shared_ptr<avxNumber> key,
                       QLabel *label, Timer *countdown, QWidget *parent)
    : avxPNumber(parent)
{
    AvxPNumber(minimum, maximum, defaultValue, std::move(key), label, countdown);
}

void avxPNumber::AvxPNumber(int minimum, int maximum, int defaultValue,
                            std::shared_ptr<avxNumber> key, QLabel *label, Timer *countdown)
{
    setMinimum(minimum);
    setMaximum(maximum);
    this->defaultValue = defaultValue;
    this->key = std::move(key);
    this->label = label;
    if (!this->key)
        throw NilObjectError();
    setValue(this->key->value);
    this->countdown = countdown;
}

void avxPNumber::Event_ValueChanged()
{
    // Stopped first and started again at the end, so the countdown runs from the latest change; it
    // stays off if the handling throws.
    if (countdown)
        countdown->setMode(Timer::ModeOff);
    // The keyboard as it is now, not as the mouse event recorded it. Moving
    // the slider runs this handling again inside setValue.
    if (KeyState::current().option())
        setValue(defaultValue);
    // With Option down, default 50 and a move to 70, the inner pass has already stored and
    // reported 50; this pass repeats that, so ValueHasChanged comes twice.
    if (!label || !key)
        throw NilObjectError();
    label->setText(QString::number(value()));
    key->value = value();
    if (countdown)
        countdown->setMode(Timer::ModeSingle);
    emit ValueHasChanged();
}

void avxPNumber::Event_MouseEnter()
{
    if (!key)
        throw NilObjectError();
    // Slider changes write only value, so old keeps the number from when the pointer came in.
    key->old = key->value;
}

void avxPNumber::enterEvent(QEnterEvent *event)
{
    QSlider::enterEvent(event);
    guarded(seriousErrorMessage(QStringLiteral("avxPNumber.MouseEnter")),
            [this] { Event_MouseEnter(); });
}
