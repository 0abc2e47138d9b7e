/*
 * Filters the widget's events, runs the callback on a leave event and lets every event through;
 * the widget owns the watcher as its parent.
 */
#include "document/MouseExitWatcher.h"

#include <QEvent>
#include <QWidget>

MouseExitWatcher::MouseExitWatcher(QWidget &widget, std::function<void()> exited)
    : QObject(&widget), exited_(std::move(exited))
{
    widget.installEventFilter(this);
}

bool MouseExitWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Leave)
        exited_();
    return QObject::eventFilter(watched, event);
}
