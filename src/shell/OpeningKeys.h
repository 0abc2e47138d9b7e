#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <vector>


// The keys typed as a window opens are that window's: a fast typist's
// command and the text after it (Ctrl+F and the term) come together, and
// the window system gives the new window the keyboard only some time after
// it is shown. Until then the keys reach the window that had the keyboard
// (or Qt drops them, once a modal window blocks it); while a window is
// followed, every key that reaches another window goes to the followed
// window's focus widget instead, once it has shown, and the other window's
// shortcuts stay still. The following ends once the followed window, or another window,
// becomes active after it was shown, or once it is closed, hidden or gone;
// an application-modal window keeps every key of the program while it is
// up, as no other window may take one then.
class OpeningKeys : public QObject {
public:
    OpeningKeys();

    // Follows the window (nullptr: none), which may not be shown yet.
    void follow(QWidget *window);
    QWidget *followed() const { return window_; }
    // The followed window, once shown, when it is application-modal: Qt
    // drops the keys the window system gives the windows it blocks until it
    // has the keyboard itself (KeyRelay hands them on); else nullptr.
    QWindow *modalTaker() const;
    // Whether a held key is being handed on now to a window that blocks no
    // other: it says nothing of where the window system gives the keyboard,
    // so it leaves the window to become active when the window system says.
    bool handingOn() const { return handingOn_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sends the held keys to the window's focus widget, once it is on show.
    void handOn();
    // Ends the following, the held keys handed on.
    void stop();

    QPointer<QWidget> window_;
    bool shown_ = false;
    bool handingOn_ = false;
    // The keys that came before the window showed, in their order.
    std::vector<std::unique_ptr<QKeyEvent>> held_;
};
