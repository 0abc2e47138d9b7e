#include "shell/WindowOrder.h"

#include "shell/ScreenFit.h"

#include <QApplication>
#include <QEvent>

WindowOrder &WindowOrder::instance()
{
    static WindowOrder *order = new WindowOrder; // lives as long as the program
    return *order;
}

WindowOrder::WindowOrder()
{
    qApp->installEventFilter(this);
}

bool WindowOrder::counts(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

QList<QWidget *> WindowOrder::windows() const
{
    QList<QWidget *> open;
    for (const QPointer<QWidget> &window : order_) {
        if (window && window->isVisible())
            open.append(window.data());
    }
    return open;
}

QWidget *WindowOrder::front() const
{
    const QList<QWidget *> open = windows();
    return open.isEmpty() ? nullptr : open.first();
}

void WindowOrder::bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    moveToFront(window);
}

void WindowOrder::raise(QWidget *window)
{
    window->show();
    window->raise();
    moveToFront(window);
}

void WindowOrder::moveToFront(QWidget *window)
{
    order_.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    order_.prepend(window);
}

bool WindowOrder::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::WindowActivate || type == QEvent::Hide)
        && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (counts(widget)) {
            // Each window opens where the user can see all of it.
            if (type == QEvent::Show && !event->spontaneous())
                ScreenFit::keepInside(widget);
            // A window hidden by the window system (minimised) is still open.
            if (type != QEvent::Hide)
                moveToFront(widget);
            else if (!event->spontaneous())
                order_.removeIf([widget](const QPointer<QWidget> &w) { return !w || w == widget; });
        }
    }
    return QObject::eventFilter(watched, event);
}
