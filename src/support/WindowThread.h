#pragma once

#include <QObject>

// Long work done one step at a time without freezing the interface: each pass
// raises RunEvent on the event loop's thread, and the loop runs (repaints,
// progress, a click on Cancel) between two passes. RunEvent returns true to be
// called again and false when the work is finished or cancelled; CloseEvent
// follows once, after the last step.
class WindowThread : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True exactly while a RunEvent handler runs.
    bool busy = false;

    // Starts the passes; the first runs when control is back in the event
    // loop. Does nothing while running.
    void start();
    // Stops before the next pass, without CloseEvent.
    void kill();
    bool isRunning() const { return running_; }

signals:
    // Connect directly (the result of the last handler counts; none counts as false).
    bool RunEvent();
    void CloseEvent();

private:
    void pass();
    void schedule();

    bool running_ = false;
};
