#include "style/OutlineOffsets.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace OutlineOffsets {

int largestImageGlyph()
{
    static const int size = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return set > 0 ? set : 64;
    }();
    return size;
}

void clear(const QRawFont &font)
{
    if (!font.isValid())
        return;
    // The copy at another size is an engine of its own on the same face.
    QRawFont other = font;
    other.setPixelSize(font.pixelSize() + 1);
}

void clearFor(QPainter &surface, const QString &text)
{
    // Other devices keep outlines of their own; below the image size every
    // glyph image is loaded with its own offset. The size on the device is
    // what counts, with a pixel to spare for the font's rounding.
    const QPaintEngine *engine = surface.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || text.isEmpty())
        return;
    const double scale = std::sqrt(std::abs(surface.worldTransform().determinant()));
    if (QFontInfo(surface.font()).pixelSize() * scale + 1 < largestImageGlyph())
        return;
    QTextLayout layout(text, surface.font(), surface.device());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    for (const QGlyphRun &run : line.glyphRuns())
        clear(run.rawFont());
}

} // namespace OutlineOffsets
