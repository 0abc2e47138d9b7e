/*
 * Tests a slider bound to a label, a shared avxNumber and an optional Timer: a new value reaches
 * all of them before ValueHasChanged tells the owner. The fixture installs a scripted clock and
 * key state, so time passes and Option is held only when a test says so. Tests bind the slider
 * first, through bind or AvxPNumber, except the one that checks it unbound.
 */
#include "TestEnvironment.h"
#include "controls/avxPNumber.h"
#include "platform/ScriptedClock.h"
#include "platform/ScriptedKeyState.h"
#include "platform/Timer.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct Slider : ::testing::Test {
    ScriptedKeyState keys;
    KeyState *previousKeys = KeyState::setCurrent(&keys);
    ScriptedClock clock;
    // Installed before the timer is built, and replaced in the destructor body while the scripted
    // clock still exists.
    Clock *previousClock = Clock::setCurrent(&clock);
    Timer timer;
    QLabel label{QStringLiteral("0")};
    std::shared_ptr<avxNumber> number = std::make_shared<avxNumber>();
    avxPNumber slider;
    QSignalSpy changes{&slider, &avxPNumber::ValueHasChanged};
    QSignalSpy fired{&timer, &Timer::Action};

    Slider() { timer.setPeriod(500); }
    ~Slider() override
    {
        Clock::setCurrent(previousClock);
        KeyState::setCurrent(previousKeys);
    }

    void bind(Timer *countdown)
    {
        slider.AvxPNumber(0, 720, 72, number, &label, countdown);
        // Binding can report a change of its own; clearing the spy leaves only what the test does
        // next.
        changes.clear();
    }
    void afterMilliseconds(int ms)
    {
        // The clock takes microseconds. The cast comes before the product, so that it is formed in
        // 64 bits.
        clock.advance(qint64(ms) * 1000);
        timer.poll();
    }
};

TEST_F(Slider, BindingMovesToTheNumberWithoutArmingItsNewTimer)
{
    number->value = 300; // beyond the base slider's own range of 0 to 99
    slider.AvxPNumber(0, 720, 72, number, &label, &timer);
    EXPECT_EQ(slider.value(), 300);
    EXPECT_EQ(label.text(), QStringLiteral("300"));
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 720);
    EXPECT_EQ(slider.defaultValue, 72);
    EXPECT_EQ(changes.count(), 1);
    // The move to 300 was made before the slider took on this timer, so it was not started.
    EXPECT_EQ(timer.mode(), Timer::ModeOff);

    // Binding again restarts the timer the slider had, not the one it gets.
    Timer other;
    number->value = 301;
    slider.AvxPNumber(0, 720, 72, number, &label, &other);
    EXPECT_EQ(timer.mode(), Timer::ModeSingle);
    EXPECT_EQ(other.mode(), Timer::ModeOff);
}

TEST_F(Slider, AChangeReachesLabelNumberAndTimerThenTheOwner)
{
    number->value = 431;
    bind(&timer);
    // The checks run inside the signal, which proves that label, number and timer were already up
    // to date when the owner was told.
    QObject::connect(&slider, &avxPNumber::ValueHasChanged, [&] {
        EXPECT_EQ(label.text(), QStringLiteral("432"));
        EXPECT_EQ(number->value, 432);
        EXPECT_EQ(timer.mode(), Timer::ModeSingle);
    });
    slider.setValue(432);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(Slider, NegativeValuesShowTheirSign)
{
    slider.AvxPNumber(-10, 10, 0, number, &label, nullptr);
    slider.setValue(-5);
    EXPECT_EQ(label.text(), QStringLiteral("-5"));
    EXPECT_EQ(number->value, -5);
}

TEST_F(Slider, OptionChangeSnapsToTheDefaultAndReportsTwice)
{
    bind(&timer);
    keys.setModifiers(Qt::AltModifier);
    QList<int> seen;
    QObject::connect(&slider, &avxPNumber::ValueHasChanged, [&] {
        seen.append(slider.value());
        seen.append(number->value);
    });
    slider.setValue(400);
    EXPECT_EQ(slider.value(), 72);
    EXPECT_EQ(label.text(), QStringLiteral("72"));
    // Each signal adds two entries, the slider's value and the number's. Four times 72 therefore
    // means two reports, and the owner never sees 400.
    EXPECT_EQ(seen, (QList<int>{72, 72, 72, 72}));
}

TEST_F(Slider, TimerFiresOnceOnePeriodAfterABurst)
{
    bind(&timer);
    for (int value : {10, 20, 30}) {
        slider.setValue(value);
        afterMilliseconds(100);
    }
    EXPECT_EQ(fired.count(), 0);
    // Each change starts the 500 ms anew. The last came at 200 ms and the loop ended at 300, so
    // this step reaches 499 ms after it, and the next one 500.
    afterMilliseconds(399);
    EXPECT_EQ(fired.count(), 0);
    afterMilliseconds(1);
    EXPECT_EQ(fired.count(), 1);
    // Two more periods pass without a second firing, since the timer runs in single mode.
    afterMilliseconds(1000);
    EXPECT_EQ(fired.count(), 1);
    EXPECT_EQ(number->value, 30);
}

TEST_F(Slider, WithoutATimerStillUpdatesAndReports)
{
    bind(nullptr);
    slider.setValue(12);
    EXPECT_EQ(label.text(), QStringLiteral("12"));
    EXPECT_EQ(number->value, 12);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(Slider, PointerEnteringRemembersTheValue)
{
    number->value = 123;
    bind(nullptr);
    // The event is sent by hand, so the test does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&slider, &enter);
    EXPECT_EQ(number->old, 123);
}

TEST_F(Slider, AnUnboundSliderHasItsOwnNumberButNoLabel)
{
    ASSERT_TRUE(slider.key);
    EXPECT_EQ(slider.key->value, 0);
    // Without a label the change ends in this message and no ValueHasChanged follows. It has to be
    // expected before setValue, and the zero pending answers show that it came.
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("Serious error in avxPNumber.ValueChanged. Please contact developer"));
    slider.setValue(5);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
}

} // namespace
