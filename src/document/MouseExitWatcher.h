#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Calls a function each time the pointer leaves a widget (its MouseExit
// event). Lives as long as the widget.
class MouseExitWatcher : public QObject {
    Q_OBJECT
public:
    MouseExitWatcher(QWidget &widget, std::function<void()> exited);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> exited_;
};
