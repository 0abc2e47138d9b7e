#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

class QWindow;

// Tells which of the program's windows the X server gives the keyboard, a
// key or a button press, before Qt looks at the event: Qt drops the input of
// a window that a modal window blocks, and when that modal is not mapped
// (minimised with its window, say) it cannot hand it the keyboard either,
// so the program would look deaf. Installs itself on the application.
class WindowInputWatch : public QAbstractNativeEventFilter {
public:
    using Arrival = std::function<void(QWindow *)>;

    // arrival runs once the event has been handled, for a window still there.
    explicit WindowInputWatch(Arrival arrival);
    ~WindowInputWatch() override;
    WindowInputWatch(const WindowInputWatch &) = delete;
    WindowInputWatch &operator=(const WindowInputWatch &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // The X window that the event gives the keyboard (a focus change that is
    // not the pointer's nor a grab's), a key press or, through the input
    // extension of that major opcode, a button press; 0 for any other event.
    static quint32 inputWindow(const void *event, quint8 inputExtension);

private:
    Arrival arrival_;
    quint8 inputExtension_ = 0;
    bool installed_ = false;
};
