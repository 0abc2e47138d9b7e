/*
 * Keeps a window's corner within reach on the main screen.
 */
#include "support/WindowPlacement.h"

namespace WindowPlacement {

QPoint clampedTopLeft(int left, int top, const QSize &mainScreen)
{
    constexpr int margin = 40;
    if (left < 0)
        left = margin;
    // At width 1000, 960 stays and 961 becomes 40.
    if (left > mainScreen.width() - margin)
        left = margin;
    if (top < margin)
        top = margin;
    if (top > mainScreen.height() - margin)
        top = margin;
    return {left, top};
}

} // namespace WindowPlacement
