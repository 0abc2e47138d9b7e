#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <array>
#include <deque>
#include <functional>
#include <vector>

class Clock;

// Keys the X server gives another window of the program while a modal
// window takes the keys: Qt drops them, as that window is blocked, until
// the window system has given the modal window the keyboard (the keys typed
// with the command that opened it reach the window behind it first). They
// are held while the taker has not the keyboard and sent to it once it has,
// in their order. Qt reads all the keys the server has sent before it
// handles one, and a key may open a box over the taker (Return at Find)
// that blocks it while the keys read after it still wait for it: so while a
// modal window takes the keys, a key goes to Qt only once Qt is done with
// the one before, the next ones held, and each sent to the window that takes
// the keys then, one at a time, to come back behind what the server has
// queued. A sent key may never come back (Qt's X layer may take it before
// any filter sees it): the relay stops waiting for it when the taker
// changes, when a real focus change comes, or once it has been out longer
// than any event loop takes to read it, and then sends the next. Keys held
// when no window takes them any more go to their own windows. The taker has
// the keyboard when the last real focus change (no pointer's, no grab's)
// gave it the keyboard, whenever that came: before the first key or after.
// Installs itself on the application; only an X display sends X events.
class KeyRelay : public QAbstractNativeEventFilter {
public:
    using Event = std::array<unsigned char, 32>;
    // The window that takes the keys of the others now, or nullptr.
    using Taker = std::function<QWindow *()>;
    // Sends the event to the X window (the server marks it as sent).
    using Sender = std::function<void(quint32 window, const Event &event)>;

    // clock: counts how long a sent key is out. sender: nullptr sends
    // through the application's X connection.
    KeyRelay(Taker taker, const Clock &clock, Sender sender = nullptr);
    ~KeyRelay() override;
    KeyRelay(const KeyRelay &) = delete;
    KeyRelay &operator=(const KeyRelay &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Whether Qt has been given keys it has not handled yet: it reads all
    // that the server has sent before it handles one, and its compose input
    // method sends the letter a dead key makes as it reads the last key.
    bool keysWaitInQt() const { return inQt_; }

private:
    // The taker's X window, or 0.
    quint32 taker() const;
    // A key goes to Qt now: the next for a taker waits until Qt is done.
    void handedToQt();
    // Sends the held keys when they may go: the first to the taker once it
    // has the keyboard and Qt is done with the key before, or each to its own
    // window when no window takes them.
    void settle();
    void send(quint32 window, const Event &event);
    // Whether the key is one the relay sent, come back: those sent before it
    // never will now.
    bool cameBack(const Event &key);
    // Whether a key sent is still waited for.
    bool waiting() const;
    void stopWaiting();
    // The wake-up armed by a send: the time bound holds when no event comes.
    void wake();

    Taker taker_;
    const Clock &clock_;
    Sender sender_;
    bool installed_ = false;
    quint32 focus_ = 0;        // the X window the keyboard is at, as far as seen
    std::vector<Event> held_;
    size_t returned_ = 0;      // the first held keys: sent ones that came back to wait
    std::deque<Event> sent_;   // sent keys not back yet, the oldest first
    size_t waited_ = 0;        // the last of them, still waited for
    quint32 sentTo_ = 0;       // the taker the last key was sent to
    qint64 due_ = 0;           // when the keys waited for are given up
    bool inQt_ = false;        // a key given to Qt that it may not have handled yet
    QObject turns_;            // the context of the call that says Qt is done
    QTimer wake_;
};
