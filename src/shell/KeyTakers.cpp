#include "shell/KeyTakers.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QWindow>

#include <algorithm>

namespace {

bool isKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride
        || type == QEvent::InputMethod;
}

// Whether a key that reached the window is one of the taker's own: the
// taker, a window that belongs to it, or a popup (which has the keyboard
// while it is open).
bool takes(const QWidget *taker, const QWidget *window)
{
    if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return true;
    for (const QWidget *w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w == taker)
            return true;
    }
    return false;
}

// The program's own copy of an input method's text, posted or handed on: a
// commit posted to go behind the keys before it is posted once.
class InputCopy final : public QInputMethodEvent {
public:
    explicit InputCopy(const QInputMethodEvent &input) : QInputMethodEvent(input.preeditString(), input.attributes())
    {
        setCommitString(input.commitString(), input.replacementStart(), input.replacementLength());
    }
};

// A copy to hand on later as the program's own event.
std::unique_ptr<QEvent> copyOf(const QEvent *event)
{
    if (event->type() == QEvent::InputMethod)
        return std::make_unique<InputCopy>(*static_cast<const QInputMethodEvent *>(event));
    const auto *key = static_cast<const QKeyEvent *>(event);
    return std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                       key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                       key->isAutoRepeat(), ushort(key->count()));
}

} // namespace

void KeyTakers::open(QWidget *window)
{
    remove(window);
    push(window, false);
}

void KeyTakers::push(QWidget *window, bool shown)
{
    stack_.push_back({window, shown});
    connect(window, &QObject::destroyed, this, &KeyTakers::remove, Qt::UniqueConnection);
}

void KeyTakers::shown(QWidget *window)
{
    const auto taker
        = std::find_if(stack_.begin(), stack_.end(), [window](const Taker &t) { return t.window == window; });
    if (taker == stack_.end())
        return;
    taker->shown = true;
    // A key handed on may close it (Escape), or run a box over it.
    const QPointer<QWidget> guard = window;
    deliver();
    // The window system may have given it the keyboard as it showed.
    if (guard && guard->windowModality() != Qt::ApplicationModal && guard->windowHandle()
        && QGuiApplication::focusWindow() == guard->windowHandle())
        remove(guard);
}

bool KeyTakers::holds(const QWidget *window) const
{
    return std::any_of(stack_.cbegin(), stack_.cend(),
                       [window](const Taker &t) { return t.window && t.window == window; });
}

const KeyTakers::Taker *KeyTakers::topTaker() const
{
    for (auto taker = stack_.crbegin(); taker != stack_.crend(); ++taker) {
        if (taker->window)
            return &*taker;
    }
    return nullptr;
}

QWidget *KeyTakers::top() const
{
    const Taker *taker = topTaker();
    return taker ? taker->window.data() : nullptr;
}

QWindow *KeyTakers::modalTop() const
{
    const Taker *taker = topTaker();
    if (!taker || !taker->shown || taker->window->windowModality() != Qt::ApplicationModal
        || !taker->window->isVisible())
        return nullptr;
    return taker->window->windowHandle();
}

void KeyTakers::keyboardGiven(QWindow *window)
{
    if (!window)
        return;
    // An application-modal window stays while it is up: a window a key
    // opened that is one, and every window pushed as it showed.
    const auto before = stack_.size();
    std::erase_if(stack_, [](const Taker &t) {
        return !t.window || (t.shown && t.window->windowModality() != Qt::ApplicationModal);
    });
    if (stack_.size() != before && !held_.empty())
        deliverLater();
}

void KeyTakers::remove(const QObject *window)
{
    const auto before = stack_.size();
    std::erase_if(stack_, [window](const Taker &t) { return !t.window || t.window.data() == window; });
    if (stack_.size() != before && !held_.empty())
        deliverLater();
}

bool KeyTakers::handsOn(const QEvent *event) const
{
    return event == sending_;
}

bool KeyTakers::offersHandedOn(const QEvent *event) const
{
    if (!sending_ || sending_->type() != QEvent::KeyPress || event->type() != QEvent::ShortcutOverride
        || event->spontaneous())
        return false;
    return static_cast<const QKeyEvent *>(event)->keyCombination()
        == static_cast<const QKeyEvent *>(sending_)->keyCombination();
}

bool KeyTakers::route(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && widget->isWindow()) {
        const bool onStack
            = std::any_of(stack_.cbegin(), stack_.cend(), [widget](const Taker &t) { return t.window == widget; });
        // A box is answered by a key the user may type as it appears; another
        // modal window, over a window that takes the keys, is the one not blocked.
        const bool box = qobject_cast<QMessageBox *>(widget);
        if (!onStack && widget->windowModality() == Qt::ApplicationModal && (box || topTaker())) {
            push(widget, true);
            if (!held_.empty())
                deliverLater();
        }
        return false;
    }
    if (type == QEvent::Hide && widget->isWindow() && !event->spontaneous()) {
        remove(widget);
        return false;
    }
    if (!isKey(type) || handsOn(event) || offersHandedOn(event))
        return false;
    const Taker *taker = topTaker();
    // A letter composed from a dead key comes as the last key is read from
    // the window system, before the keys read with it are handled (Cmd+N
    // among them, which opens the window it is for): it is posted once, to
    // go behind them, whenever those keys may still wait or go elsewhere.
    if (type == QEvent::InputMethod && !dynamic_cast<const InputCopy *>(event)
        && ((taker && !takes(taker->window, widget->window())) || !held_.empty()
            || (keysWaiting_ && keysWaiting_()))) {
        QCoreApplication::postEvent(widget, copyOf(event).release());
        return true;
    }
    if (!taker && held_.empty())
        return false;
    // Its own key goes in, unless keys held for it are still to go first.
    if (taker && takes(taker->window, widget->window()) && held_.empty())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Overridden: the window it reached runs none of its shortcuts.
        event->accept();
        return true;
    }
    held_.push_back({copyOf(event), widget});
    deliver();
    return true;
}

void KeyTakers::deliver()
{
    while (!held_.empty()) {
        const Taker *taker = topTaker();
        if (taker && !taker->shown)
            return;
        const Held key = std::move(held_.front());
        held_.pop_front();
        QObject *receiver = key.receiver.data();
        if (QWidget *window = taker ? taker->window.data() : nullptr)
            receiver = window->focusWidget() ? window->focusWidget() : window;
        if (receiver)
            send(receiver, key.event.get());
    }
}

void KeyTakers::deliverLater()
{
    QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
}

void KeyTakers::send(QObject *receiver, QEvent *event)
{
    // A key handed on may open a window whose event loop hands on others.
    const QScopedValueRollback<const QEvent *> sending(sending_, event);
    QCoreApplication::sendEvent(receiver, event);
}
