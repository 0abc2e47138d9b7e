#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWindow;

// The one owner of where the program's keys go: a stack of the windows that
// take them now, whose top takes every key that reaches another window.
// WindowOrder's application filter asks it of every key that reaches a
// widget (route), KeyRelay asks it for the window the X server's keys are
// for (modalTop).
//
// On the stack are a window a key opens (Find, a new document: a fast
// typist's command and the text after it come together, and the window
// system gives the new window the keyboard only some time after it shows,
// so until then the keys reach the window behind), which stays there until
// the window system gives any window the keyboard after it has shown (an
// application-modal one while it is up); a message or question as it shows,
// while it is up, as the user answers it with a key that may come before the
// window system has given it the keyboard; and an application-modal window
// that shows over a window on the stack, while it is up, as Qt lets no other
// window take a key then. So a box over Find takes its keys at once, and
// Find none.
//
// A key for the top is held until the top has shown, then handed to its
// focus widget in the order typed: a command key (Ctrl+N, Ctrl+W) runs as
// the top's own shortcut (Qt's offer of it passes), a composed letter (a dead key's) comes as the
// top's too, behind the keys read before it, and the window behind runs no
// shortcut of it. A key may open a window that goes on top (Return at Find
// opens the "not found" box): the keys after it go to that one. Held keys
// left when no window is on the stack go where they were sent.
class KeyTakers : public QObject {
public:
    // Whether the window system's keys wait in Qt's queue, unhandled.
    using KeysWaiting = std::function<bool()>;
    explicit KeyTakers(KeysWaiting keysWaiting = nullptr) : keysWaiting_(std::move(keysWaiting)) {}

    // Puts a window a key opens on top, shown or not: it takes the keys from now.
    void open(QWidget *window);
    // The window a key opened has shown (a dialog has set its focus, a field
    // selected its text): the keys held for it go in.
    void shown(QWidget *window);
    // Whether the window is on the stack.
    bool holds(const QWidget *window) const;
    // The window that takes the keys now, or nullptr.
    QWidget *top() const;
    // The top, once shown, when it is application-modal: Qt drops the keys
    // the window system gives the windows it blocks; else nullptr.
    QWindow *modalTop() const;
    // The window system gave that window the keyboard (nullptr: none).
    void keyboardGiven(QWindow *window);
    // Whether the event is one that is being handed on, not the window system's.
    bool handsOn(const QEvent *event) const;
    // Asked of every event that reaches an object: true when it takes the
    // event, which then goes no further there.
    bool route(QObject *watched, QEvent *event);

private:
    // Whether the event is the one in which Qt offers the key being handed
    // on as a shortcut before it delivers it: that key's own, so that a
    // command handed on runs as the top's.
    bool offersHandedOn(const QEvent *event) const;

    struct Taker {
        QPointer<QWidget> window;
        // A window a key opened is not until it has shown; a modal window
        // pushed as it shows is from the start.
        bool shown;
    };
    struct Held {
        std::unique_ptr<QEvent> event;
        QPointer<QObject> receiver; // where it was sent
    };

    const Taker *topTaker() const;
    void push(QWidget *window, bool shown);
    // Takes the window off the stack, and the windows that are gone.
    void remove(const QObject *window);
    // Hands the held keys on as far as they may go now, the first first.
    void deliver();
    // The same once the events now queued have been handled: a window that
    // is showing (a box whose event loop has not yet begun) or hiding takes
    // no key now.
    void deliverLater();
    void send(QObject *receiver, QEvent *event);

    KeysWaiting keysWaiting_;
    std::vector<Taker> stack_; // the top last
    std::deque<Held> held_;
    const QEvent *sending_ = nullptr;
};
