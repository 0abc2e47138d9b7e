#include "shell/ScreenFit.h"

#include "platform/Screens.h"
#include "shell/WindowOrder.h"

#include <QWidget>

#include <algorithm>
#include <optional>

namespace ScreenFit {

namespace {

int titleBarHeight(const QWidget *window)
{
    return window->geometry().top() - window->frameGeometry().top();
}

// The window system's frame is known once it has framed the window; before
// a window's first showing, that of a framed window is the best guess.
int titleBarOf(const QWidget *window)
{
    const int own = titleBarHeight(window);
    if (own > 0 || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    for (const QWidget *other : WindowOrder::instance().windows()) {
        if (other != window && titleBarHeight(other) > 0)
            return titleBarHeight(other);
    }
    return 0;
}

int clamped(int start, int length, int roomStart, int roomLength)
{
    return std::clamp(start, roomStart, std::max(roomStart, roomStart + roomLength - length));
}

// The window's frame, when it is on show.
std::optional<QRect> frameOnShow(const QWidget *window)
{
    if (!window || !window->isVisible() || window->isMinimized())
        return std::nullopt;
    return window->frameGeometry();
}

// A dialog stands over the window it belongs to, as the user looks there
// for what it asks about: that window's frame, when it is on show.
std::optional<QRect> placedOver(const QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    if (window->windowType() != Qt::Dialog || !parent)
        return std::nullopt;
    return frameOnShow(parent->window());
}

} // namespace

void keepInside(QWidget *window)
{
    if (window->isFullScreen() || window->isMaximized())
        return;
    // The title bar must stay reachable; a border beyond an edge does no harm.
    const QRect room = Screens::current().mainAvailable().adjusted(0, titleBarOf(window), 0, 0);
    if (room.isEmpty())
        return;
    QRect bounds = window->geometry();
    bounds.setSize(bounds.size().boundedTo(room.size()).expandedTo(window->minimumSize()));
    if (!window->testAttribute(Qt::WA_Moved))
        bounds.moveCenter(placedOver(window).value_or(room).center());
    bounds.moveTo(clamped(bounds.left(), bounds.width(), room.left(), room.width()),
                  clamped(bounds.top(), bounds.height(), room.top(), room.height()));
    if (bounds != window->geometry())
        window->setGeometry(bounds);
}

void standOver(QWidget *window, const QWidget *other)
{
    if (const std::optional<QRect> frame = frameOnShow(other)) {
        QRect bounds = window->geometry();
        bounds.moveCenter(frame->center());
        window->setGeometry(bounds);
    }
    keepInside(window);
}

bool isOnScreen(const QRect &bounds)
{
    return Screens::current().mainAvailable().intersects(bounds);
}

int roomBelow(const QWidget *window)
{
    return std::max(0, Screens::current().mainAvailable().bottom() - window->frameGeometry().bottom());
}

int grow(QWidget *window, int by)
{
    const int below = roomBelow(window);
    const int top = Screens::current().mainAvailable().top() + titleBarOf(window);
    const int up = std::clamp(by - below, 0, std::max(0, window->geometry().top() - top));
    const int grown = std::min(by, below + up);
    window->setGeometry(window->geometry().adjusted(0, -up, 0, grown - up));
    return grown;
}

} // namespace ScreenFit
