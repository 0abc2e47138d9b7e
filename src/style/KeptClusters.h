#pragma once

#include <QPointF>
#include <QRect>
#include <QString>

class QGlyphRun;
class QPainter;

// Glyph clusters as Qt drew them, kept per thread and copied when the same
// glyphs are drawn at the same place again.
//
// A title export draws the same words in the same font at the same places
// title after title, and Qt fills every large glyph's outline anew each time.
// A cluster whose pixels no other cluster touches (see GlyphClusters) that Qt
// drew onto white has its grey levels kept under its font, pen, hints, image
// size and glyph places; drawn there again onto white, it is copied. Anywhere
// else (a pixel under it not white, a place off the image, a clipped or
// translucent painter, a drawing that is not grey) Qt draws it, so the pixels
// are Qt's either way.
namespace KeptClusters {

// Draws cluster at origin as surface.drawGlyphRun(origin, cluster) does.
// pixels (device pixels) holds every pixel the cluster's outlines may touch;
// fontKey names the font asked for and the font that serves the run.
void draw(QPainter &surface, const QPointF &origin, const QGlyphRun &cluster,
          const QString &fontKey, const QRect &pixels);

// How many clusters this thread keeps drawn.
int keptCount();

} // namespace KeptClusters
