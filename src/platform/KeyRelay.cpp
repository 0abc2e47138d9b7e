#include "platform/KeyRelay.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstring>

namespace {

// Held keys beyond this are dropped, as Qt would drop them.
constexpr size_t kMostHeld = 512;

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

void KeyRelay::sendHeld(quint32 window)
{
    for (Event &event : held_) {
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event.data());
        key->event = window;
        key->child = 0;
        sender_(window, event);
        ++outstanding_;
    }
    held_.clear();
}

bool KeyRelay::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *generic = static_cast<const xcb_generic_event_t *>(message);
    const quint8 type = generic->response_type & 0x7f;
    if (type == XCB_FOCUS_IN) {
        const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
        if (taking_ && focus->detail != XCB_NOTIFY_DETAIL_POINTER && focus->event == taking_->winId()) {
            hasKeyboard_ = true;
            // Sent now, they come back after what the server has queued.
            sendHeld(focus->event);
        }
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    if ((generic->response_type & 0x80) && outstanding_ > 0) {
        --outstanding_;
        return false;
    }
    QWindow *taker = taker_();
    if (taker != taking_) {
        taking_ = taker;
        hasKeyboard_ = false;
        held_.clear();
    }
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    const bool relay = taking_
        && ((!hasKeyboard_ && key->event != taking_->winId()) || !held_.empty() || outstanding_ > 0);
    if (!relay)
        return false;
    Event event{};
    std::memcpy(event.data(), message, event.size());
    if (held_.size() < kMostHeld)
        held_.push_back(event);
    // Behind keys already sent, a key keeps its place by going the same way.
    if (hasKeyboard_)
        sendHeld(quint32(taking_->winId()));
    return true;
}
