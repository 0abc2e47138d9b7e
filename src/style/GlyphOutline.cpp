#include "style/GlyphOutline.h"

#include <QPainterPath>

#include <cmath>

namespace {

// The control points of the cubic that draws the quadratic segment from
// start through control to end, as the engine works them out.
QPointF nearStart(const QPointF &start, const QPointF &control)
{
    return (2 * control + start) / 3;
}

QPointF nearEnd(const QPointF &control, const QPointF &end)
{
    return (2 * control + end) / 3;
}

double onGrid(double v)
{
    return std::round(v * 64) / 64;
}

bool isOnGrid(const QPointF &p)
{
    return onGrid(p.x()) == p.x() && onGrid(p.y()) == p.y();
}

// Bit for bit, unlike QPointF's comparison.
bool same(const QPointF &a, const QPointF &b)
{
    return a.x() == b.x() && a.y() == b.y();
}

} // namespace

GlyphOutline::GlyphOutline(const QPainterPath &atOrigin)
{
    bounds_ = atOrigin.controlPointRect();
    empty_ = atOrigin.isEmpty();
    QPointF last;
    for (int i = 0; i < atOrigin.elementCount(); ++i) {
        const QPainterPath::Element element = atOrigin.elementAt(i);
        const QPointF point(element.x, element.y);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            segments_.push_back({Kind::Move, point, {}, {}});
            last = point;
            break;
        case QPainterPath::LineToElement:
            segments_.push_back({Kind::Line, point, {}, {}});
            last = point;
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= atOrigin.elementCount()) {
                valid_ = false;
                return;
            }
            const QPointF second(atOrigin.elementAt(i + 1).x, atOrigin.elementAt(i + 1).y);
            const QPointF end(atOrigin.elementAt(i + 2).x, atOrigin.elementAt(i + 2).y);
            i += 2;
            // The quadratic's control point lies on the grid; the one that
            // gives both cubic control points exactly is it. (Had a cubic
            // segment such points, both readings would give it exactly.)
            const QPointF control(onGrid((3 * point.x() - last.x()) / 2), onGrid((3 * point.y() - last.y()) / 2));
            if (same(nearStart(last, control), point) && same(nearEnd(control, end), second))
                segments_.push_back({Kind::Quadratic, control, end, {}});
            else if (isOnGrid(point) && isOnGrid(second))
                segments_.push_back({Kind::Cubic, point, second, end});
            else {
                valid_ = false;
                return;
            }
            last = end;
            break;
        }
        case QPainterPath::CurveToDataElement:
            valid_ = false;
            return;
        }
    }
}

void GlyphOutline::addTo(QPainterPath &path, const QPointF &at) const
{
    // Each contour is closed as the engine closes it, before the next one.
    bool open = false;
    QPointF last;
    for (const Segment &segment : segments_) {
        switch (segment.kind) {
        case Kind::Move:
            if (open)
                path.closeSubpath();
            last = at + segment.a;
            path.moveTo(last);
            open = true;
            break;
        case Kind::Line:
            last = at + segment.a;
            path.lineTo(last);
            break;
        case Kind::Quadratic: {
            const QPointF control = at + segment.a;
            const QPointF end = at + segment.b;
            path.cubicTo(nearStart(last, control), nearEnd(control, end), end);
            last = end;
            break;
        }
        case Kind::Cubic:
            last = at + segment.c;
            path.cubicTo(at + segment.a, at + segment.b, last);
            break;
        }
    }
    if (open)
        path.closeSubpath();
}
