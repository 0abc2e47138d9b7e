#include "platform/KeyRelay.h"

#include "platform/Clock.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace {

// Held keys beyond this are dropped, as Qt would drop them.
constexpr size_t kMostHeld = 512;

// A sent key comes back behind what the server has queued, which no event
// loop takes this long to read: one out longer is gone, and counts as handled.
constexpr int kLongestOutMs = 250;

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

// Whether the event is the key sent come back: the server marks it as sent
// and gives it its own sequence number.
bool sameKey(const KeyRelay::Event &sent, const KeyRelay::Event &back)
{
    return (sent[0] & 0x7f) == (back[0] & 0x7f) && sent[1] == back[1]
        && std::equal(sent.cbegin() + 4, sent.cend(), back.cbegin() + 4);
}

} // namespace

KeyRelay::KeyRelay(Taker taker, const Clock &clock, Sender sender)
    : taker_(std::move(taker)), clock_(clock), sender_(std::move(sender))
{
    wake_.setSingleShot(true);
    QObject::connect(&wake_, &QTimer::timeout, &turns_, [this] { wake(); });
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
    const quint32 to = taker();
    // A key that went to another taker, or out too long, holds none back.
    if (waiting() && (to != sentTo_ || clock_.microseconds() >= due_))
        stopWaiting();
    if (held_.empty())
        return;
    if (to) {
        // One key at a time, once the taker has the keyboard and Qt is done
        // with the key before (which may have opened a box over it).
        if (focus_ != to || inQt_ || waiting())
            return;
        sentTo_ = to;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(held_.front().data());
        key->event = to;
        key->child = 0;
        send(to, held_.front());
        held_.erase(held_.begin());
        returned_ = returned_ > 0 ? returned_ - 1 : 0;
        return;
    }
    sentTo_ = 0;
    for (Event &event : held_) {
        const quint32 own = reinterpret_cast<xcb_key_press_event_t *>(event.data())->event;
        if (isOurs(own))
            send(own, event);
    }
    held_.clear();
    returned_ = 0;
}

void KeyRelay::send(quint32 window, const Event &event)
{
    sender_(window, event);
    sent_.push_back(event);
    ++waited_;
    // Keys that never came back are forgotten beyond what could be held.
    if (sent_.size() > kMostHeld)
        sent_.pop_front();
    waited_ = std::min(waited_, sent_.size());
    due_ = clock_.microseconds() + qint64(kLongestOutMs) * 1000;
    wake_.start(kLongestOutMs);
}

bool KeyRelay::cameBack(const Event &key)
{
    const auto sent = std::find_if(sent_.cbegin(), sent_.cend(), [&key](const Event &s) { return sameKey(s, key); });
    if (sent == sent_.cend())
        return false;
    // The server sends them back in their order.
    sent_.erase(sent_.cbegin(), sent + 1);
    waited_ = std::min(waited_, sent_.size());
    return true;
}

bool KeyRelay::waiting() const
{
    return waited_ > 0;
}

void KeyRelay::stopWaiting()
{
    waited_ = 0;
}

void KeyRelay::wake()
{
    settle();
    if (waiting())
        wake_.start(int(std::clamp<qint64>((due_ - clock_.microseconds() + 999) / 1000, 1, kLongestOutMs)));
}

bool KeyRelay::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *generic = static_cast<const xcb_generic_event_t *>(message);
    const quint8 type = generic->response_type & 0x7f;
    if (type == XCB_FOCUS_IN) {
        // A popup's grab leaves the keyboard where it was; a key sent before
        // the keyboard moved may have gone elsewhere.
        const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
        if (focus->detail != XCB_NOTIFY_DETAIL_POINTER && focus->mode != XCB_NOTIFY_MODE_GRAB
            && focus->mode != XCB_NOTIFY_MODE_UNGRAB) {
            focus_ = focus->event;
            stopWaiting();
        }
        // Sent now, they come back after what the server has queued.
        settle();
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    Event event{};
    std::memcpy(event.data(), message, event.size());
    const bool returned = (generic->response_type & 0x80) && cameBack(event);
    // A key keeps its place behind the keys held or sent before it. Qt gives
    // a key to the window that has the keyboard, whichever window the server
    // sent it to, and drops it when that window is blocked; and it handles
    // the keys it has read only after reading them all, so that one may open
    // a box over the taker while the next still waits, for the taker, which
    // the box blocks: while a window takes the keys, a key goes to Qt only
    // once that one has the keyboard and Qt is done with the key before. A
    // sent key no longer waited for may still come back, before the next.
    const bool older = returned ? returned_ > 0 : !held_.empty() || !sent_.empty();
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
