#pragma once

#include <QPointF>
#include <QRect>
#include <QString>

class QPainter;

// Text drawn as QPainter::drawText draws it, pixel for pixel, in less time.
//
// At the renderer's supersampled sizes Qt fills a text run's glyph outlines
// as one path, and its rasterizer's work grows with the square of the path's
// width. The run is shaped once as a whole, so every glyph keeps its place,
// and then drawn in clusters of glyphs whose pixels no other cluster touches:
// a pixel gets its coverage from one cluster's outlines alone, as it would
// from the whole run's. A cluster is filled as the path Qt makes of it, from
// outlines the thread keeps (GlyphOutline), instead of Qt loading every
// glyph again.
namespace GlyphClusters {

// Draws text with the surface's font and pen, its baseline starting at at,
// its outlines as on a thread that drew nothing before (OutlineOffsets).
// Only large glyphs drawn plainly on an image are divided; anything else
// (another device, a transformation or composition mode, glyphs Qt draws
// from images, a text whose layout differs from drawText's) is drawn whole.
// Returns the rectangle of device pixels it may have drawn into: the
// outlines' where it filled them itself, else the whole device.
QRect drawText(QPainter &surface, const QPointF &at, const QString &text);

} // namespace GlyphClusters
