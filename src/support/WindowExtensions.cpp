/*
 * Moves a window's content area to a clamped place on the main screen.
 */
#include "support/WindowExtensions.h"

#include "support/WindowPlacement.h"

#include "platform/Screens.h"

#include <QWidget>

namespace WindowExtensions {

void SetBounds(QWidget *window, int left, int top, int width, int height)
{
    Q_UNUSED(width);
    Q_UNUSED(height);
    if (!window)
        return;
    // Passing the window's current size back makes this a move only.
    window->setGeometry(QRect(
        WindowPlacement::clampedTopLeft(left, top, Screens::current().mainSize()), window->size()));
}

} // namespace WindowExtensions
