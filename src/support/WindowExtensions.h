#pragma once

class QWidget;

namespace WindowExtensions {

// Moves the window's content to (left, top) kept on the main screen
// (WindowPlacement::clampedTopLeft). Width and height are not applied: the
// callers pass the window's own.
void SetBounds(QWidget *window, int left, int top, int width, int height);

} // namespace WindowExtensions
