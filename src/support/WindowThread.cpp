#include "support/WindowThread.h"

#include <QTimer>
#include <QtDebug>

#include <exception>

void WindowThread::start()
{
    if (running_)
        return;
    running_ = true;
    schedule();
}

void WindowThread::kill()
{
    running_ = false;
}

void WindowThread::schedule()
{
    // Back to the event loop before the next pass: this is the yield point.
    QTimer::singleShot(0, this, &WindowThread::pass);
}

void WindowThread::pass()
{
    if (!running_)
        return;
    bool goOn = true; // a pass met while busy asks to go on
    if (!busy) {
        busy = true;
        try {
            goOn = emit RunEvent();
        } catch (const std::exception &e) {
            // A failing step ends the work at once; it must not reach the event loop.
            qWarning("WindowThread: a step failed: %s", e.what());
            goOn = false;
            running_ = false;
        } catch (...) {
            qWarning("WindowThread: a step failed");
            goOn = false;
            running_ = false;
        }
        busy = false;
    }
    if (!running_)
        return;
    if (goOn) {
        schedule();
        return;
    }
    running_ = false;
    emit CloseEvent();
}
