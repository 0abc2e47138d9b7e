#pragma once

class QRect;
class QWidget;

// Where a window may stand: inside the main screen's available area, its
// title bar included.
namespace ScreenFit {

// A window that nothing placed is centred in the area (a dialog over the
// window it belongs to, as far as the area lets it); one placed partly
// outside it moves in, and one larger than the area shrinks to it as far as
// its minimum size lets it. Windows full screen or maximised stay as they are.
void keepInside(QWidget *window);
// Centres the window over the other one's frame, when that one is on show,
// and keeps it inside the area as keepInside does: a window about a
// document that does not belong to it, as a dialog belongs to its window.
void standOver(QWidget *window, const QWidget *other);
// Whether a window standing there (its content) would be on the screen: in
// the area in part at least, where keepInside brings it in whole.
bool isOnScreen(const QRect &bounds);
// How far the window's frame may grow down before it leaves the area.
int roomBelow(const QWidget *window);
// Grows the window by that many pixels down; where the area's bottom would
// cut it, it moves up as far as its title bar stays inside the area. What
// it grew by: less where the area is too short for all of it.
int grow(QWidget *window, int by);

} // namespace ScreenFit
