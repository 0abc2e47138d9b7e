#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Events of a widget of another class handed to its window's handlers
// first: a press (true keeps it with the widget), a key given as its
// handler text (true consumes it) and the gain of the keyboard focus.
// Unset hooks leave the widget alone. Owned by the widget.
class ControlHooks : public QObject {
    Q_OBJECT
public:
    explicit ControlHooks(QWidget *widget);

    std::function<bool(int x, int y)> MouseDown;
    std::function<bool(const QString &key)> KeyDown;
    std::function<void()> GotFocus;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
