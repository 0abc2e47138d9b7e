#include "platform/KeyRelay.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstring>

namespace {

// Held keys beyond this are dropped, as Qt would drop them.
constexpr size_t kMostHeld = 512;

// Whether the X window is one of the program's still: a key sent to a window
// that is gone never comes back.
bool isOurs(quint32 id)
{
    for (const QWindow *window : QGuiApplication::allWindows()) {
        if (window->handle() && window->winId() == id)
            return true;
    }
    return false;
}

} // namespace

KeyRelay::KeyRelay(Taker taker, Sender sender) : taker_(std::move(taker)), sender_(std::move(sender))
{
    if (!qApp)
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!sender_ && connection) {
        sender_ = [connection](quint32 window, const Event &event) {
            const auto type = quint8(event[0] & 0x7f);
            const quint32 mask = type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
            xcb_send_event(connection, 0, window, mask, reinterpret_cast<const char *>(event.data()));
            xcb_flush(connection);
        };
    }
    if (!sender_)
        return;
    qApp->installNativeEventFilter(this);
    installed_ = true;
}

KeyRelay::~KeyRelay()
{
    if (installed_ && qApp)
        qApp->removeNativeEventFilter(this);
}

quint32 KeyRelay::taker() const
{
    const QWindow *window = taker_();
    return window && window->handle() ? quint32(window->winId()) : 0;
}

void KeyRelay::handedToQt()
{
    inQt_ = true;
    QMetaObject::invokeMethod(
        &turns_,
        [this] {
            inQt_ = false;
            settle();
        },
        Qt::QueuedConnection);
}

void KeyRelay::settle()
{
    if (held_.empty())
        return;
    const quint32 to = taker();
    if (to) {
        // One key at a time, once the taker has the keyboard and Qt is done
        // with the key before (which may have opened a box over it).
        if (focus_ != to || inQt_ || outstanding_ > 0)
            return;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(held_.front().data());
        key->event = to;
        key->child = 0;
        sender_(to, held_.front());
        ++outstanding_;
        held_.erase(held_.begin());
        returned_ = returned_ > 0 ? returned_ - 1 : 0;
        return;
    }
    for (Event &event : held_) {
        const quint32 own = reinterpret_cast<xcb_key_press_event_t *>(event.data())->event;
        if (!isOurs(own))
            continue;
        sender_(own, event);
        ++outstanding_;
    }
    held_.clear();
    returned_ = 0;
}

bool KeyRelay::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *generic = static_cast<const xcb_generic_event_t *>(message);
    const quint8 type = generic->response_type & 0x7f;
    if (type == XCB_FOCUS_IN) {
        // A popup's grab leaves the keyboard where it was.
        const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
        if (focus->detail != XCB_NOTIFY_DETAIL_POINTER && focus->mode != XCB_NOTIFY_MODE_GRAB
            && focus->mode != XCB_NOTIFY_MODE_UNGRAB)
            focus_ = focus->event;
        // Sent now, they come back after what the server has queued.
        settle();
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    Event event{};
    std::memcpy(event.data(), message, event.size());
    const bool returned = (generic->response_type & 0x80) && outstanding_ > 0;
    if (returned)
        --outstanding_;
    // A key keeps its place behind the keys held or sent before it. Qt gives
    // a key to the window that has the keyboard, whichever window the server
    // sent it to, and drops it when that window is blocked; and it handles
    // the keys it has read only after reading them all, so that one may open
    // a box over the taker while the next still waits, for the taker, which
    // the box blocks: while a window takes the keys, a key goes to Qt only
    // once that one has the keyboard and Qt is done with the key before.
    const bool older = returned ? returned_ > 0 : !held_.empty() || outstanding_ > 0;
    const quint32 to = taker();
    if (!older && (!to || (focus_ == to && !inQt_))) {
        handedToQt();
        return false;
    }
    if (returned)
        held_.insert(held_.begin() + qsizetype(returned_++), event);
    else if (held_.size() < kMostHeld)
        held_.push_back(event);
    settle();
    return true;
}
