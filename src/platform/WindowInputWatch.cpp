/*
 * Looks at native X events ahead of Qt and reports the program's window they are meant for. The
 * constructor asks the server for the input extension's opcode and installs the filter. For each
 * event nativeEventFilter() then gets a window id from inputWindow(), finds the QWindow that has
 * it and queues the callback. Events are never consumed.
 */
#include "platform/WindowInputWatch.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>

namespace {

// The input extension's button press, and where its event window lies.
constexpr quint16 kInputButtonPress = 4;
constexpr size_t kInputEventWindowOffset = 24;

QWindow *windowWithId(quint32 id)
{
    for (QWindow *window : QGuiApplication::allWindows()) {
        // handle() is tested first because winId() would create a native window where there is
        // none yet.
        if (window->handle() && window->winId() == id)
            return window;
    }
    return nullptr;
}

} // namespace

WindowInputWatch::WindowInputWatch(Arrival arrival) : arrival_(std::move(arrival))
{
    if (!qApp)
        return;
    // Only an X display sends X events; elsewhere the filter is never asked.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
        static const char name[] = "XInputExtension";
        const xcb_query_extension_cookie_t cookie = xcb_query_extension(connection, sizeof name - 1, name);
        if (xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr)) {
            // Stays 0 without the extension, which inputWindow() takes as no button events to look
            // for.
            if (reply->present)
                inputExtension_ = reply->major_opcode;
            std::free(reply);
        }
    }
    qApp->installNativeEventFilter(this);
    installed_ = true;
}

WindowInputWatch::~WindowInputWatch()
{
    // qApp is null once the application is gone, and there is then nothing to remove the filter
    // from.
    if (installed_ && qApp)
        qApp->removeNativeEventFilter(this);
}

quint32 WindowInputWatch::inputWindow(const void *event, quint8 inputExtension)
{
    const auto *generic = static_cast<const xcb_generic_event_t *>(event);
    // The top bit marks an event sent by another client; without it 0x89 becomes 9, XCB_FOCUS_IN.
    switch (generic->response_type & ~0x80) {
    case XCB_FOCUS_IN: {
        const auto *focus = static_cast<const xcb_focus_in_event_t *>(event);
        const bool real = focus->detail != XCB_NOTIFY_DETAIL_POINTER
            && focus->mode != XCB_NOTIFY_MODE_GRAB && focus->mode != XCB_NOTIFY_MODE_UNGRAB;
        return real ? focus->event : 0;
    }
    case XCB_KEY_PRESS:
        return static_cast<const xcb_key_press_event_t *>(event)->event;
    case XCB_GE_GENERIC: {
        const auto *ge = static_cast<const xcb_ge_generic_event_t *>(event);
        // Extensions number their event types independently, so the type means a button press only
        // together with the opcode.
        if (inputExtension == 0 || ge->extension != inputExtension || ge->event_type != kInputButtonPress)
            return 0;
        quint32 window = 0;
        std::memcpy(&window, static_cast<const char *>(event) + kInputEventWindowOffset, sizeof window);
        return window;
    }
    default:
        return 0;
    }
}

bool WindowInputWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const quint32 id = inputWindow(message, inputExtension_);
    QWindow *window = id ? windowWithId(id) : nullptr;
    if (!window)
        return false;
    // Qt is inside its event handling here: the answer waits until it is done.
    QMetaObject::invokeMethod(
        qApp, [arrival = arrival_, window = QPointer<QWindow>(window)] {
            // The window may be destroyed before the queued call runs, which clears the QPointer;
            // arrival is a copy, so it outlives the watch.
            if (window)
                arrival(window);
        },
        Qt::QueuedConnection);
    return false;
}
