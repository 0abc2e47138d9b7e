/*
 * Filters a widget's events so that a window can react to presses, keys and focus without
 * subclassing the widget. A press or key handler that returns true ends the event here; otherwise
 * it goes on to the base filter.
 */
#include "movie/ControlHooks.h"

#include "platform/KeyText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

ControlHooks::ControlHooks(QWidget *widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

bool ControlHooks::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (MouseDown) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (MouseDown(at.x(), at.y())) {
                event->accept();
                return true;
            }
        }
        break;
    case QEvent::KeyPress:
        if (KeyDown) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = KeyText::of(key->key(), key->text());
            // A key without handler text never reaches the hook.
            if (!text.isEmpty() && KeyDown(text)) {
                event->accept();
                return true;
            }
        }
        break;
    case QEvent::FocusIn:
        // Focus is only reported, so the widget still handles the event itself.
        if (GotFocus)
            GotFocus();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
