/*
 * Connects the strip's geometry and drawing to a widget's mouse and paint events. A press is
 * accepted so that the release arrives here too, and the release moves the cursor and reports the
 * time. Each paint renders the strip afresh.
 */
#include "movie/Timeline.h"

#include <QMouseEvent>
#include <QPainter>

Timeline::Timeline(QWidget *parent) : QWidget(parent) {}

void Timeline::Redraw()
{
    // The strip is drawn off screen in paintEvent and shown in one step.
    update();
}

bool Timeline::Event_MouseDown(int, int)
{
    emit MouseDownEvent();
    return true;
}

void Timeline::Event_MouseUp(int x, int)
{
    position = X2Pos(x);
    // With duration 0, X2Pos gives 0 and no position is sent.
    if (duration != 0)
        emit PositionEvent(position);
    Redraw();
}

void Timeline::Event_Paint(QPainter &painter)
{
    painter.drawImage(0, 0, Render().image());
}

void Timeline::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (Event_MouseDown(at.x(), at.y()))
        event->accept();
    else
        event->ignore();
}

void Timeline::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

void Timeline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Event_Paint(painter);
}
