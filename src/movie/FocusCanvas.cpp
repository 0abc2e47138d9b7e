/*
 * Turns mouse and focus events into a callback and signals, and paints nothing but a focus ring.
 * Both focus changes schedule a repaint, so that the ring follows hasFocus.
 */
#include "movie/FocusCanvas.h"

#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

FocusCanvas::FocusCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FocusCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // An ignored press goes on to the parent widget.
    if (MouseDown && MouseDown(at.x(), at.y()))
        event->accept();
    else
        event->ignore();
}

void FocusCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseUp(at.x(), at.y());
}

void FocusCanvas::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
    emit GotFocus();
}

void FocusCanvas::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void FocusCanvas::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    // Copies the widget's rectangle, palette and state, so the ring surrounds the whole canvas.
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
