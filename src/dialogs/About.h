#pragma once

#include <QWidget>

#include <functional>

class Timer;
class QLabel;

// The about box, a black borderless panel centred on the main screen with
// the product line and the credits. At start-up it is the splash, which
// closes by itself 3000 ms after showtemp (or, when a modal dialog it owns
// is open then, once that dialog is gone) and never takes the keyboard; a
// modal window of another owner closes it at once, as the splash would
// stay on top of it; a key or a click closes it in either use. At most one exists; closing
// discards it.
class About : public QWidget {
    Q_OBJECT
public:
    // The open box, or a new one (texts filled, centred, timer off).
    static About *instance();
    // The open box; nullptr when none is open.
    static About *current();

    // Told true when a box opens and false when it closes (App.aboutopen);
    // none: nobody is told.
    static void setOpenHandler(std::function<void(bool open)> handler);

    // Splash use: starts the single-shot 3000 ms timer and makes the box one
    // that shows in front without being activated. Does not show the box.
    void showtemp();
    // About-command use: no timer; an ordinary window, modal without a
    // nested event loop, that holds the others until a key or a click
    // closes it. Does not show the box.
    void showbox();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    About();
    void StaticText1_Open();
    void StaticText2_Open();
    void Timer1_Action();
    // Whether object descends from this box.
    bool owns(const QObject *object) const;
    // The open modal dialog that this box owns, if any.
    QWidget *modalChild() const;
    void Event_Open();

    QLabel *staticText1_;
    Timer *timer1_;
    QLabel *staticText2_;
};
