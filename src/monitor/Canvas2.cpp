/*
 * Paints the monitor picture held in state and, while the mouse is down, one layer of it for
 * inspection. A press stores the layer and the point, paintEvent reads both, and the release
 * brings the normal view back.
 */
#include "monitor/Canvas2.h"

#include "platform/KeyState.h"

#include <QMouseEvent>
#include <QPainter>

Canvas2::Canvas2(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas2::Constructor()
{
    Constructor(width(), height());
}

void Canvas2::Constructor(int w, int h)
{
    // A width or height below 1 keeps the present size; the repaint is still asked for.
    if (w >= 1 && h >= 1)
        resize(w, h);
    update();
}

void Canvas2::drawinto(Picture &picture, const Picture &mask)
{
    state.drawinto(picture, mask);
    update();
}

void Canvas2::composeAgain()
{
    if (state.composeAgain())
        update();
}

void Canvas2::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (inspecting_ && layer_ == MonitorComposer::Layer::Colour) {
        state.drawLayer(painter, size(), press_, layer_);
        return;
    }
    state.drawbuffer(painter, size());
    if (inspecting_)
        state.drawLayer(painter, size(), press_, layer_); // over the normal view
}

void Canvas2::mousePressEvent(QMouseEvent *event)
{
    if (activating) {
        event->ignore(); // no inspection, and so no release to restore
        return;
    }
    const KeyState &keys = KeyState::current();
    // Shift counts only together with Option; alone it still gives Colour.
    if (keys.option())
        layer_ = keys.shift() ? MonitorComposer::Layer::DVD : MonitorComposer::Layer::Mask;
    else
        layer_ = MonitorComposer::Layer::Colour;
    press_ = event->position().toPoint();
    inspecting_ = !state.extbuffer.isNull();
    update();
}

void Canvas2::mouseReleaseEvent(QMouseEvent *)
{
    inspecting_ = false;
    update();
}
