#include "shell/KeyTakers.h"

#include "shell/Menu.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QScopeGuard>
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

// A copy to hand on later as the program's own event.
std::unique_ptr<QEvent> copyOf(const QEvent *event)
{
    if (event->type() == QEvent::InputMethod) {
        const auto *input = static_cast<const QInputMethodEvent *>(event);
        auto copy = std::make_unique<QInputMethodEvent>(input->preeditString(), input->attributes());
        copy->setCommitString(input->commitString(), input->replacementStart(), input->replacementLength());
        return copy;
    }
    const auto *key = static_cast<const QKeyEvent *>(event);
    return std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                       key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                       key->isAutoRepeat(), ushort(key->count()));
}

} // namespace

void KeyTakers::open(QWidget *window)
{
    remove(window);
    push(window, true);
}

void KeyTakers::push(QWidget *window, bool opening)
{
    stack_.push_back({window, opening, !opening});
    connect(window, &QObject::destroyed, this, &KeyTakers::remove, Qt::UniqueConnection);
}

void KeyTakers::shown(QWidget *window)
{
    const auto taker = std::find_if(stack_.begin(), stack_.end(),
                                    [window](const Taker &t) { return t.opening && t.window == window; });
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

bool KeyTakers::opening(const QWidget *window) const
{
    return std::any_of(stack_.cbegin(), stack_.cend(),
                       [window](const Taker &t) { return t.opening && t.window && t.window == window; });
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
    const auto before = stack_.size();
    std::erase_if(stack_, [](const Taker &t) {
        return !t.window
            || (t.opening && t.shown && t.window->windowModality() != Qt::ApplicationModal);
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
    return std::find(sending_.cbegin(), sending_.cend(), event) != sending_.cend();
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
            push(widget, false);
            if (!held_.empty())
                deliverLater();
        }
        return false;
    }
    if (type == QEvent::Hide && widget->isWindow() && !event->spontaneous()) {
        remove(widget);
        return false;
    }
    if (!isKey(type) || handsOn(event))
        return false;
    const Taker *taker = topTaker();
    // A letter composed from a dead key comes as the last key is read from
    // the window system, before the keys read with it are handled (Cmd+N
    // among them, which opens the window it is for): it is posted once, to
    // go behind them, whenever those keys may still wait or go elsewhere.
    if (type == QEvent::InputMethod && std::erase(composed_, event) == 0
        && ((taker && !takes(taker->window, widget->window())) || !held_.empty()
            || (keysWaiting_ && keysWaiting_()))) {
        QEvent *later = copyOf(event).release();
        composed_.push_back(later);
        QCoreApplication::postEvent(widget, later);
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
        QWidget *window = taker ? taker->window.data() : nullptr;
        QObject *receiver = key.receiver.data();
        if (window)
            receiver = window->focusWidget() ? window->focusWidget() : window;
        if (!receiver)
            continue;
        if (!window && receiver->isWidgetType())
            window = static_cast<QWidget *>(receiver)->window();
        if (key.event->type() == QEvent::KeyPress && window
            && runsCommand(window, receiver, *static_cast<const QKeyEvent *>(key.event.get())))
            continue;
        send(receiver, key.event.get());
    }
}

void KeyTakers::deliverLater()
{
    QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
}

void KeyTakers::send(QObject *receiver, QEvent *event)
{
    sending_.push_back(event);
    const auto sent = qScopeGuard([this] { sending_.pop_back(); });
    QCoreApplication::sendEvent(receiver, event);
}

bool KeyTakers::runsCommand(QWidget *window, QObject *receiver, const QKeyEvent &key)
{
    // Every shortcut of the menu bar holds Command.
    if (!key.modifiers().testFlag(Qt::ControlModifier))
        return false;
    MenuItem *item = Menu::instance().itemWithShortcut(QKeySequence(key.keyCombination()));
    if (!item || !item->action()->associatedObjects().contains(window))
        return false;
    // Offered to the widget first, as Qt offers a key before it looks for a shortcut.
    QKeyEvent offer(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text());
    offer.ignore();
    send(receiver, &offer);
    if (offer.isAccepted())
        return false;
    // A command goes to the active window, as Qt takes its shortcuts.
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    Menu::instance().EnableMenus();
    if (!item->isEnabled())
        return false;
    item->action()->trigger();
    return true;
}
