#pragma once

#include "platform/KeyRelay.h"
#include "platform/SteadyClock.h"
#include "platform/WindowInputWatch.h"
#include "shell/KeyTakers.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QWindow;

// The open top-level windows, front to back (menus and tool tips are not
// windows here), kept from their show, activation and hide events. It also
// keeps the widgets' active window the window that has the keyboard: Qt
// does not follow the window system's focus while a menu or popup is open,
// nor look again once it has closed, which left a window that has the
// keyboard drawn inactive, its shortcuts going nowhere. And a modal window
// the user cannot see (minimised with the window it blocks, say) comes back
// in front once the window system gives input to a window it blocks, where
// Qt would drop the input and leave the program looking deaf, its menus
// showing the modal window's state: it hears of that input itself, from the
// window system's events (WindowInputWatch). Its application filter routes
// every key as the one owner of where keys go says (KeyTakers).
class WindowOrder : public QObject {
    Q_OBJECT
public:
    static WindowOrder &instance();

    QList<QWidget *> windows() const;
    int count() const { return int(windows().size()); }
    // The frontmost window, or nullptr.
    QWidget *front() const;

    // Shows the window (a minimised one as it was before), raises and
    // activates it, and puts it first at once (activation itself arrives
    // later from the window system).
    void bringToFront(QWidget *window);
    // Brings the window to the front, a modal one once the events already
    // queued have been handled (unless it is closed before); the keys that
    // arrive until it has the keyboard are its own (KeyTakers). For a
    // window a key opens: the keys typed after that key, queued with it,
    // would otherwise reach the window behind, or go nowhere once a modal
    // window blocks it.
    void openTakingKeys(QWidget *window);
    // The window that takes the program's keys now, or nullptr.
    QWidget *keyTaker() const { return keyTakers_.top(); }
    // Shows the window and raises it, first in the order, without taking
    // the keyboard from the active window.
    void raise(QWidget *window);
    // The window system gave the window the keyboard, a key or a click: when
    // a modal window blocks it, the modal one is shown in front and made
    // active (Qt drops the input itself). That is the window's own
    // window-modal one, else an application-modal one; one that is blocked
    // in turn hands the input on to the modal window that blocks it.
    void inputReached(QWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowOrder();
    static bool counts(const QWidget *widget);
    void moveToFront(QWidget *window);
    // Raises the open tool windows above the window that has become active,
    // keeping their order and the keyboard where it is.
    void keepToolsAbove(const QWidget *window) const;
    // Makes the window that has the keyboard the active one, once no popup is open.
    void followKeyboard();
    bool isBlocked(const QWidget *window) const;
    // The window's own window-modal window, else an application-modal one
    // that blocks it, the front one first; nullptr when none does.
    QWidget *blockerOf(const QWidget *window) const;

    QList<QPointer<QWidget>> order_;
    // The windows a modal window blocks now, from Qt's blocked/unblocked events.
    QList<QPointer<QWidget>> blocked_;
    KeyTakers keyTakers_;
    SteadyClock clock_; // the relay's
    KeyRelay keyRelay_;
    // Installed after the relay, it sees every key of the window system
    // first, also those the relay holds for a modal window.
    WindowInputWatch inputWatch_;
};
