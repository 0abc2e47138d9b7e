#include "shell/WindowOrder.h"

#include "shell/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace {

// The window a window belongs to (its parent's), or nullptr for one of its own.
const QWidget *owner(const QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    return parent ? parent->window() : nullptr;
}

// Whether the window is `above` or belongs to it, directly or through others.
bool within(const QWidget *window, const QWidget *above)
{
    for (const QWidget *w = window; w; w = owner(w)) {
        if (w == above)
            return true;
    }
    return false;
}

// Qt's rule: a modal window blocks neither itself nor the windows that belong
// to it; an application-modal one blocks every other window, a window-modal
// one the windows it belongs to and every window that belongs to them.
bool blocks(const QWidget *modal, const QWidget *window)
{
    if (within(window, modal))
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    for (const QWidget *above = owner(modal); above; above = owner(above)) {
        if (within(window, above))
            return true;
    }
    return false;
}

} // namespace

WindowOrder &WindowOrder::instance()
{
    static WindowOrder *order = new WindowOrder; // lives as long as the program
    return *order;
}

WindowOrder::WindowOrder()
    : keyTakers_([this] { return keyRelay_.keysWaitInQt(); })
    , keyRelay_([this] { return keyTakers_.modalTop(); }, clock_)
    , inputWatch_([this](QWindow *window) { inputReached(window); })
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) {
        keyTakers_.keyboardGiven(focus);
        followKeyboard();
    });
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
    // An iconic window that is only shown and activated stays iconic, while
    // the order (and so the menus) would follow it.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    keepToolsAbove(window);
    window->activateWindow();
    moveToFront(window);
}

void WindowOrder::openTakingKeys(QWidget *window)
{
    keyTakers_.open(window);
    // A window that blocks none takes the keys that reach the others from
    // the moment it shows: it may show at once.
    if (!window->isModal()) {
        bringToFront(window);
        keyTakers_.shown(window);
        return;
    }
    QMetaObject::invokeMethod(
        window,
        [this, window] {
            if (!keyTakers_.holds(window))
                return;
            bringToFront(window);
            keyTakers_.shown(window);
        },
        Qt::QueuedConnection);
}

void WindowOrder::raise(QWidget *window)
{
    window->show();
    window->raise();
    keepToolsAbove(window);
    moveToFront(window);
}

void WindowOrder::keepToolsAbove(const QWidget *window) const
{
    // The tool windows float: a window of the program coming to the front
    // leaves them in front of it, as they were, where the window manager
    // would put it above them (it keeps no window above another of the same
    // program but for a stay-on-top flag, which would hide other programs'
    // windows and the program's modal ones). A modal window stays in front.
    if (window->windowType() == Qt::Tool || window->isModal())
        return;
    const QList<QWidget *> open = windows();
    for (auto tool = open.crbegin(); tool != open.crend(); ++tool) {
        if ((*tool)->windowType() == Qt::Tool && !(*tool)->isMinimized())
            (*tool)->raise();
    }
}

void WindowOrder::moveToFront(QWidget *window)
{
    order_.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    order_.prepend(window);
}

void WindowOrder::followKeyboard()
{
    if (QApplication::activePopupWidget())
        return;
    QWindow *focus = QGuiApplication::focusWindow();
    while (focus && focus->parent())
        focus = focus->parent();
    QWidget *keyboard = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (focus && window->windowHandle() == focus)
            keyboard = window;
    }
    // A popup that has just closed may hold the keyboard a moment longer.
    if (keyboard && !counts(keyboard))
        return;
    if (QApplication::activeWindow() != keyboard)
        QApplication::setActiveWindow(keyboard);
}

bool WindowOrder::isBlocked(const QWidget *window) const
{
    return std::any_of(blocked_.cbegin(), blocked_.cend(), [window](const QPointer<QWidget> &w) { return w == window; });
}

QWidget *WindowOrder::blockerOf(const QWidget *window) const
{
    QWidget *applicationModal = nullptr;
    for (QWidget *modal : windows()) {
        if (modal == window || !modal->isModal() || !blocks(modal, window))
            continue;
        if (modal->windowModality() == Qt::WindowModal)
            return modal;
        if (!applicationModal)
            applicationModal = modal;
    }
    return applicationModal;
}

void WindowOrder::inputReached(QWindow *window)
{
    if (!window)
        return;
    while (window->parent())
        window = window->parent();
    const auto given = std::find_if(blocked_.cbegin(), blocked_.cend(), [window](const QPointer<QWidget> &w) {
        return w && w->windowHandle() == window;
    });
    if (given == blocked_.cend())
        return;
    // The latest modal window Qt knows of may be another window's: raising it
    // would leave this one's own modal window hidden and the window deaf.
    QWidget *modal = blockerOf(given->data());
    for (qsizetype steps = blocked_.size(); modal && isBlocked(modal) && steps > 0; --steps) {
        QWidget *next = blockerOf(modal);
        if (!next)
            break;
        modal = next;
    }
    // The window manager raised the window the click was on, over the tool
    // windows too; the modal window comes in front of them all.
    keepToolsAbove(given->data());
    if (modal)
        bringToFront(modal);
}

bool WindowOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (keyTakers_.route(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow()) {
        auto *widget = static_cast<QWidget *>(watched);
        blocked_.removeIf([widget](const QPointer<QWidget> &w) { return !w || w == widget; });
        if (type == QEvent::WindowBlocked)
            blocked_.append(widget);
    }
    // A click raises its window (the window manager does so before the
    // click arrives), also the active one, which no activation follows.
    if (type == QEvent::MouseButtonPress && event->spontaneous() && watched->isWindowType()) {
        for (QWidget *window : windows()) {
            if (window->windowHandle() == watched) {
                keepToolsAbove(window);
                break;
            }
        }
    }
    // Qt has taken the last popup off its list before the popup's Hide. A
    // menu closed by a key gives the keyboard back to its window, which the
    // window manager raises then, over the tool windows too: they are raised
    // once Qt has asked for that.
    if (type == QEvent::Hide && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->windowType() == Qt::Popup) {
        followKeyboard();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (const QWidget *active = QApplication::activeWindow(); active && !QApplication::activePopupWidget())
                    keepToolsAbove(active);
            },
            Qt::QueuedConnection);
    }
    // Keys come only to the window the window system gave the keyboard
    // (offered to its focus before Qt looks for a shortcut): when Qt has
    // missed that focus, the window is made active before its shortcuts are
    // looked for, and the window manager told. Qt offers a key KeyTakers
    // hands on so too, in an event of its own: the window that takes the
    // keys, which asked the window manager for the keyboard as it opened,
    // becomes active here, so that a command handed on runs as its own.
    if (type == QEvent::ShortcutOverride && watched->isWidgetType() && !keyTakers_.handsOn(event)) {
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (counts(window) && !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)
            && window != QApplication::activeWindow() && !QApplication::activePopupWidget()
            && !isBlocked(window)) {
            QApplication::setActiveWindow(window);
            window->activateWindow();
        }
    }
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
            if (type == QEvent::WindowActivate)
                keepToolsAbove(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}
