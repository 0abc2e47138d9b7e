/*
 * Draws the pad and turns presses and drags into a position for the shadow square. The mouse
 * overrides unpack Qt events and pass plain coordinates to the Event_ methods. pressTaken_ ties a
 * press to its moves and its release, so a press that missed the square neither drags nor raises
 * MouseUp.
 */
#include "controls/ShadowSelect.h"

#include "platform/KeyState.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QColor grey(int level)
{
    return QColor(level, level, level);
}

QPoint positionOf(const QMouseEvent *event)
{
    return event->position().toPoint();
}

} // namespace

ShadowSelect::ShadowSelect(QWidget *parent) : QWidget(parent) {}

void ShadowSelect::Constructor(int x, int y)
{
    oldx = x + textCorner;
    oldy = y + textCorner;
    repaint();
}

void ShadowSelect::Shadowselect(int x, int y)
{
    Constructor(x, y);
}

bool ShadowSelect::Event_MouseDown(int x, int y)
{
    if (KeyState::current().option()) {
        Shadowselect(0, 0);
        return true;
    }
    if (x >= oldx && x <= oldx + squareSize && y >= oldy && y <= oldy + squareSize) {
        // Keeps the grabbed point under the pointer: with the square at 10, a press at 15 stores
        // 5, and a drag to 40 puts the left edge at 35, a shadow offset of 25.
        offsetx = x - oldx;
        offsety = y - oldy;
        return true;
    }
    return false;
}

void ShadowSelect::Event_MouseDrag(int x, int y)
{
    const int newx = x - offsetx;
    const int newy = y - offsety;
    if (newx == oldx && newy == oldy)
        return;
    // The limit holds the pointer, not the square, which may stand partly outside.
    if (x <= 0 || x >= width() || y <= 0 || y >= height())
        return;
    oldx = newx;
    oldy = newy;
    repaint();
}

void ShadowSelect::Event_Paint(QPainter &g)
{
    const bool enabled = isEnabled();
    g.fillRect(0, 0, width(), height(), grey(127));
    g.fillRect(oldx, oldy, squareSize, squareSize, grey(enabled ? 0 : 64));
    // Painted last, so the text square covers the shadow where they overlap and hides it wholly at
    // offset (0, 0).
    g.fillRect(textCorner, textCorner, squareSize, squareSize, grey(enabled ? 255 : 192));
}

void ShadowSelect::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = positionOf(event);
    pressTaken_ = Event_MouseDown(at.x(), at.y());
    event->accept();
}

void ShadowSelect::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressTaken_)
        return;
    const QPoint at = positionOf(event);
    Event_MouseDrag(at.x(), at.y());
}

void ShadowSelect::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressTaken_)
        return;
    pressTaken_ = false;
    const QPoint at = positionOf(event);
    emit MouseUp(at.x(), at.y());
}

void ShadowSelect::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Event_Paint(g);
}
