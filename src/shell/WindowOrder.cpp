#include "shell/WindowOrder.h"

#include "shell/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <algorithm>

WindowOrder &WindowOrder::instance()
{
    static WindowOrder *order = new WindowOrder; // lives as long as the program
    return *order;
}

WindowOrder::WindowOrder()
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &WindowOrder::followKeyboard);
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

void WindowOrder::inputReached(QWindow *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !window)
        return;
    while (window->parent())
        window = window->parent();
    const auto given = std::find_if(blocked_.cbegin(), blocked_.cend(), [window](const QPointer<QWidget> &w) {
        return w && w->windowHandle() == window;
    });
    if (given == blocked_.cend())
        return;
    if (modal->isMinimized())
        modal->showNormal();
    bringToFront(modal);
}

bool WindowOrder::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow()) {
        auto *widget = static_cast<QWidget *>(watched);
        blocked_.removeIf([widget](const QPointer<QWidget> &w) { return !w || w == widget; });
        if (type == QEvent::WindowBlocked)
            blocked_.append(widget);
    }
    // Qt has taken the last popup off its list before the popup's Hide.
    if (type == QEvent::Hide && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->windowType() == Qt::Popup)
        followKeyboard();
    // Keys come only to the window the window system gave the keyboard
    // (offered to its focus before Qt looks for a shortcut): when Qt has
    // missed that focus, the window is made active before its shortcuts are
    // looked for, and the window manager told.
    if (type == QEvent::ShortcutOverride && watched->isWidgetType()) {
        QWidget *window = static_cast<QWidget *>(watched)->window();
        const QWidget *modal = QApplication::activeModalWidget();
        if (counts(window) && !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)
            && window != QApplication::activeWindow() && !QApplication::activePopupWidget()
            && (!modal || modal == window)) {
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
        }
    }
    return QObject::eventFilter(watched, event);
}
