#pragma once

#include <QPoint>
#include <QSize>

// Where a restored tool window may stand on the main screen.
namespace WindowPlacement {

// The top-left corner for a window asked to stand at (left, top): a left
// edge below 0 or more than the screen's width minus 40, and a top edge
// below 40 or more than its height minus 40, become 40.
QPoint clampedTopLeft(int left, int top, const QSize &mainScreen);

} // namespace WindowPlacement
