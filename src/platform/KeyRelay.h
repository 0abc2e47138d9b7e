#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>

#include <array>
#include <functional>
#include <vector>

// Keys the X server gives another window of the program while a modal
// window takes the keys: Qt drops them, as that window is blocked, until
// the window system has given the modal window the keyboard (the keys typed
// with the command that opened it reach the window behind it first). They
// are held while the taker has not the keyboard, sent to it once it has, in
// their order, and every key after them follows them until they are back;
// one that comes back once another window takes the keys (a box opened by a
// key before it) waits for that one; keys held when no window takes them any
// more go to their own windows.
// The taker has the keyboard when the last real focus change (no pointer's,
// no grab's) gave it the keyboard, whenever that came: before the first key
// or after. Installs itself on the application; only an X display sends X
// events.
class KeyRelay : public QAbstractNativeEventFilter {
public:
    using Event = std::array<unsigned char, 32>;
    // The window that takes the keys of the others now, or nullptr.
    using Taker = std::function<QWindow *()>;
    // Sends the event to the X window (the server marks it as sent).
    using Sender = std::function<void(quint32 window, const Event &event)>;

    // sender: nullptr sends through the application's X connection.
    explicit KeyRelay(Taker taker, Sender sender = nullptr);
    ~KeyRelay() override;
    KeyRelay(const KeyRelay &) = delete;
    KeyRelay &operator=(const KeyRelay &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // The taker's X window, or 0.
    quint32 taker() const;
    // Sends the held keys when they may go: to the taker once it has the
    // keyboard, or each to its own window when no window takes them.
    void settle();

    Taker taker_;
    Sender sender_;
    bool installed_ = false;
    quint32 focus_ = 0;        // the X window the keyboard is at, as far as seen
    std::vector<Event> held_;
    size_t returned_ = 0;      // the first held keys: sent ones that came back to wait
    int outstanding_ = 0;      // sent keys not back yet
};
