/*
 * Keeps the set of keys held down by watching the application's key events, and empties it when
 * the keyboard may go elsewhere, since the releases may then never arrive here. Modifiers are not
 * tracked but asked of the system at each call.
 */
#include "platform/SystemKeyState.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

// The application object must exist by now: without one no filter is installed and no key is ever
// recorded.
SystemKeyState::SystemKeyState()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::focusWindowChanged, this, [this] { down_.clear(); });
}

Qt::KeyboardModifiers SystemKeyState::modifiers() const
{
    return QGuiApplication::queryKeyboardModifiers();
}

bool SystemKeyState::movesKeyboard(const QObject *watched, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::ApplicationDeactivate:
    case QEvent::WindowDeactivate:
        return true;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
        // Focus that moves within a window, by Tab for example, has another reason and leaves the
        // held keys alone.
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    }
    case QEvent::Show:
    case QEvent::Hide: {
        // Any top-level window but a tool tip, a widget's or a bare one.
        const auto *window = qobject_cast<const QWindow *>(watched);
        return window && window->isTopLevel() && window->type() != Qt::ToolTip;
    }
    default:
        return false;
    }
}

bool SystemKeyState::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeat can send releases for a key that is still down, which would drop it from the
        // set.
        if (!key->isAutoRepeat()) {
            if (type == QEvent::KeyPress)
                down_.insert(key->key());
            else
                down_.remove(key->key());
        }
    } else if (movesKeyboard(watched, event)) {
        down_.clear();
    }
    return QObject::eventFilter(watched, event);
}
