#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QPushButton;
class QWidget;

// Return and Enter press a window's default button, as in a dialog, for a
// window that is no dialog. Only a key that reaches the window presses it:
// a control that takes the key keeps it, and an open popup that Return
// closes with its choice has taken it, also where the popup closed before
// the window's shortcuts were asked (a shortcut of the window would fire
// once the popup had gone).
class DefaultButton : public QObject {
    Q_OBJECT

public:
    // Watches window; the default button is the first of buttons, in their
    // order, that is the default one (QPushButton::isDefault), enabled and
    // shown. The watcher lives as long as the window.
    static void install(QWidget *window, const QList<QPushButton *> &buttons);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DefaultButton(QWidget *window, const QList<QPushButton *> &buttons);
    QPushButton *pressed() const;

    QList<QPointer<QPushButton>> buttons_;
};
