/*
 * Checks how WindowThread repeats its work through signals handled on the event loop, and that
 * EventReceiver passes DoEvents on to a connected handler. RunEvent returns true to ask for
 * another step, and CloseEvent follows once a step returns false. The tests connect their handlers
 * before starting, then spin the event loop until the thread stops running.
 */
#include "support/EventReceiver.h"
#include "support/WindowThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Starts the thread and runs the event loop until its passes have ended,
// however long they take.
void runUntilDone(WindowThread &thread)
{
    // The wait inside the loop sleeps until an event arrives, so the loop does not burn processor
    // time, and it sets no time limit: a thread that never stops would hang the test.
    thread.start();
    while (thread.isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

TEST(WindowThread, RunsStepsUntilOneSaysDoneThenClosesOnce)
{
    // The step that returns false is a run too, so 0 trues make one run and 3 trues make four.
    for (int trues : {0, 3}) {
        WindowThread thread;
        int runs = 0, closes = 0;
        bool busyInside = false;
        QObject::connect(&thread, &WindowThread::RunEvent, [&] {
            busyInside = thread.busy;
            return ++runs <= trues;
        });
        QObject::connect(&thread, &WindowThread::CloseEvent, [&] { ++closes; });
        runUntilDone(thread);
        EXPECT_EQ(runs, trues + 1);
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(busyInside);
        EXPECT_FALSE(thread.busy);
        EXPECT_FALSE(thread.isRunning());
    }
}

TEST(WindowThread, WithoutARunHandlerMakesOnePass)
{
    WindowThread thread;
    int closes = 0;
    QObject::connect(&thread, &WindowThread::CloseEvent, [&] { ++closes; });
    runUntilDone(thread);
    EXPECT_EQ(closes, 1);
}

TEST(WindowThread, LetsTheEventLoopRunBetweenSteps)
{
    WindowThread thread;
    QStringList order;
    int runs = 0;
    QObject::connect(&thread, &WindowThread::RunEvent, [&] {
        order << QStringLiteral("step");
        // The timer is queued during the first step alone. Its entry must come second in the list,
        // which it can only do if control goes back to the event loop before the second step.
        if (runs == 0)
            QTimer::singleShot(0, [&] { order << QStringLiteral("loop"); });
        return ++runs < 3;
    });
    runUntilDone(thread);
    EXPECT_EQ(order, (QStringList{QStringLiteral("step"), QStringLiteral("loop"), QStringLiteral("step"),
                                  QStringLiteral("step")}));
}

TEST(WindowThread, AFailingStepEndsTheWorkWithoutClosing)
{
    WindowThread thread;
    int runs = 0, closes = 0;
    // The return type is written out because the body has no return statement, and a deduced one
    // would be void.
    QObject::connect(&thread, &WindowThread::RunEvent, [&]() -> bool {
        ++runs;
        throw std::runtime_error("step failed");
    });
    QObject::connect(&thread, &WindowThread::CloseEvent, [&] { ++closes; });
    runUntilDone(thread);
    // One more pass gives a close that was still queued the chance to be counted.
    QCoreApplication::processEvents(); // nothing is left to close it
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(thread.busy);
    EXPECT_FALSE(thread.isRunning());
}

TEST(EventReceiver, RaisesItsEventForTheOwnerOnly)
{
    EventReceiver receiver;
    receiver.DoEvents(); // no owner: nothing happens
    int repaints = 0;
    QObject::connect(&receiver, &EventReceiver::DoEventsEvent, [&] { ++repaints; });
    receiver.DoEvents();
    receiver.DoEvents();
    EXPECT_EQ(repaints, 2);
}
