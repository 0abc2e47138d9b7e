#include "platform/SystemKeyState.h"

#include <QGuiApplication>
#include <QKeyEvent>

SystemKeyState::SystemKeyState()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

Qt::KeyboardModifiers SystemKeyState::modifiers() const
{
    return QGuiApplication::queryKeyboardModifiers();
}

bool SystemKeyState::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                down_.insert(key->key());
            else
                down_.remove(key->key());
        }
        break;
    }
    case QEvent::ApplicationDeactivate:
        down_.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
