#include "shell/OpeningKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

OpeningKeys::OpeningKeys()
{
    qApp->installEventFilter(this);
}

void OpeningKeys::follow(QWidget *window)
{
    window_ = window;
    shown_ = window && window->isVisible();
    held_.clear();
}

QWindow *OpeningKeys::modalTaker() const
{
    if (!window_ || !shown_ || window_->windowModality() != Qt::ApplicationModal)
        return nullptr;
    return window_->windowHandle();
}

void OpeningKeys::handOn()
{
    std::vector<std::unique_ptr<QKeyEvent>> keys;
    keys.swap(held_);
    // The first key may make the window active, which ends the following;
    // the rest go in all the same.
    const QPointer<QWidget> window = window_;
    const QScopedValueRollback handing(handingOn_, window && !window->isModal());
    for (const std::unique_ptr<QKeyEvent> &key : keys) {
        // A key may close the window (Escape).
        if (!window || !window->isVisible())
            return;
        QCoreApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window.data(), key.get());
    }
}

void OpeningKeys::stop()
{
    handOn();
    window_ = nullptr;
}

bool OpeningKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (!window_ || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && widget == window_) {
        shown_ = true;
        // On show, as the keys typed into it then go.
        handOn();
    } else if ((type == QEvent::Hide || type == QEvent::Close) && widget == window_) {
        held_.clear();
        window_ = nullptr;
        return false;
    } else if (type == QEvent::WindowActivate && shown_ && window_->windowModality() != Qt::ApplicationModal) {
        stop();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (widget->window() == window_ || widget->window()->windowType() == Qt::Popup)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Overridden: the window the key reached runs none of its shortcuts.
        event->accept();
        return true;
    }
    // Handed on as the program's own key, not as the window system's, in
    // the order typed: held until the window has shown.
    const auto *key = static_cast<QKeyEvent *>(event);
    held_.push_back(std::make_unique<QKeyEvent>(type, key->key(), key->modifiers(), key->nativeScanCode(),
                                                key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                key->isAutoRepeat(), ushort(key->count())));
    if (shown_ && held_.size() == 1)
        handOn();
    return true;
}
