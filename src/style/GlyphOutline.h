#pragma once

#include <QPointF>
#include <QRectF>

#include <vector>

class QPainterPath;

// A glyph's outline kept as the points Qt's FreeType engine makes its path
// from, so that the path of the glyph at any position can be built again,
// element for element and bit for bit, without loading the glyph (and
// running its hinting) once more.
//
// The engine adds the glyph's position to every point of the outline (all
// multiples of 1/64 pixel, so every sum is exact) and makes the control
// points of a quadratic segment's cubic from those sums, dividing by 3:
// that quotient depends on the position, and is worked out here from the
// same sums in the same way. The outline is read back from the path the
// engine makes at the origin (QRawFont::pathForGlyph).
class GlyphOutline {
public:
    // The outline of the path at the origin; invalid when the path holds a
    // segment that is neither a quadratic nor a cubic segment of such points.
    explicit GlyphOutline(const QPainterPath &atOrigin);

    bool isValid() const { return valid_; }
    // Whether the glyph has no outline to draw (a space).
    bool isEmpty() const { return empty_; }
    // The rectangle of the points of the path at the origin.
    const QRectF &bounds() const { return bounds_; }

    // Adds the glyph at position at, as the engine adds it to a run's path.
    void addTo(QPainterPath &path, const QPointF &at) const;

private:
    enum class Kind : unsigned char { Move, Line, Quadratic, Cubic };
    // Move and Line: a; Quadratic: control a, end b; Cubic: controls a and b, end c.
    struct Segment {
        Kind kind;
        QPointF a, b, c;
    };

    std::vector<Segment> segments_;
    QRectF bounds_;
    bool empty_ = true;
    bool valid_ = true;
};
