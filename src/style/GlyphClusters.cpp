#include "style/GlyphClusters.h"

#include "style/OutlineOffsets.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace GlyphClusters {

namespace {

// Pixel columns a glyph's outline may touch, with room on either side for
// the rasterizer's rounding.
struct Columns {
    double first = 0, last = 0;
    qsizetype glyph = 0;
};

// Characters that a text layout places otherwise than drawText (a soft hyphen
// shown at the end, a line separator breaking the line, an object), and
// pictographs, which colour fonts draw from images.
bool layoutDiffers(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x00AD || u == 0x2028 || u == 0x2029 || u == 0xFFFC || c.isSurrogate()
            || (u >= 0x2000 && c.category() == QChar::Symbol_Other))
            return true;
    }
    return false;
}

// The horizontal extent of a glyph's outline (its control points hold it)
// from the glyph's position; none for a glyph without one.
struct Extent {
    double left = 0, right = 0;
    bool outline = false;
};

// Extents kept per font and thread: loading an outline again for every title
// would cost much of what the division saves. The key names the font asked
// for and the font that serves the run, whose outlines (synthetic bold and
// slant included) depend on both. They are loaded as the run is drawn, after
// its face's offset was cleared, so they are the same on every thread; and
// they only choose where a run is divided, never a pixel.
const Extent &extentOf(const QRawFont &font, const QString &fontKey, quint32 glyph)
{
    thread_local QHash<QString, QHash<quint32, Extent>> known;
    if (known.size() > 64)
        known.clear();
    QHash<quint32, Extent> &extents = known[fontKey];
    auto found = extents.constFind(glyph);
    if (found == extents.cend()) {
        const QPainterPath outline = font.pathForGlyph(glyph);
        Extent extent;
        if (!outline.isEmpty()) {
            const QRectF bounds = outline.controlPointRect();
            extent = {bounds.left(), bounds.right(), true};
        }
        found = extents.insert(glyph, extent);
    }
    return *found;
}

// The glyphs of one run in clusters: columns sorted by their first pixel, a
// cluster closed once the next glyph starts clear of every column before and
// the cluster is width pixels wide; each cluster keeps the run's order of its
// glyphs.
void drawRun(QPainter &surface, const QPointF &origin, const QGlyphRun &run, double width)
{
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QRawFont font = run.rawFont();
    const QString fontKey = surface.font().key() + QLatin1Char('|') + font.familyName()
                            + QLatin1Char('|') + font.styleName();
    std::vector<Columns> columns;
    columns.reserve(size_t(indexes.size()));
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const Extent &extent = extentOf(font, fontKey, indexes[i]);
        if (!extent.outline)
            continue;
        const double x = origin.x() + positions[i].x();
        columns.push_back({std::floor(x + extent.left) - 2, std::floor(x + extent.right) + 2, i});
    }
    std::sort(columns.begin(), columns.end(),
              [](const Columns &a, const Columns &b) { return a.first < b.first; });

    std::vector<qsizetype> members;
    std::vector<quint32> clusterIndexes;
    std::vector<QPointF> clusterPositions;
    for (size_t start = 0; start < columns.size();) {
        // A cluster grows while a glyph meets it, and then on to about the
        // given width: every drawing costs a fixed amount besides its pixels.
        double last = columns[start].last;
        size_t end = start + 1;
        while (end < columns.size()
               && (columns[end].first <= last || last - columns[start].first < width))
            last = std::max(last, columns[end++].last);
        members.clear();
        for (size_t k = start; k < end; ++k)
            members.push_back(columns[k].glyph);
        std::sort(members.begin(), members.end());
        clusterIndexes.clear();
        clusterPositions.clear();
        for (const qsizetype glyph : members) {
            clusterIndexes.push_back(indexes[glyph]);
            clusterPositions.push_back(positions[glyph]);
        }
        QGlyphRun cluster = run;
        cluster.setRawData(clusterIndexes.data(), clusterPositions.data(), int(clusterIndexes.size()));
        surface.drawGlyphRun(origin, cluster);
        start = end;
    }
}

} // namespace

void drawText(QPainter &surface, const QPointF &at, const QString &text)
{
    // Printers and other devices keep their own text; a transformed or
    // composed drawing, small glyphs and texts that lay out otherwise go
    // to drawText itself. Only a run Qt draws as one path is worth dividing,
    // and only there is the division exact.
    const QPaintEngine *engine = surface.paintEngine();
    const int pixelSize = QFontInfo(surface.font()).pixelSize();
    if (!engine || engine->type() != QPaintEngine::Raster || !surface.worldTransform().isIdentity()
        || surface.compositionMode() != QPainter::CompositionMode_SourceOver
        || pixelSize <= OutlineOffsets::largestImageGlyph() + 1 || layoutDiffers(text)) {
        OutlineOffsets::clearFor(surface, text);
        surface.drawText(at, text);
        return;
    }
    // Shaped as drawText shapes it: the painter's font for its device, in the
    // painter's direction, on one line.
    QTextLayout layout(text, surface.font(), surface.device());
    QTextOption option;
    option.setTextDirection(surface.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    const QPointF origin(at.x(), at.y() - line.ascent());
    for (const QGlyphRun &run : line.glyphRuns()) {
        OutlineOffsets::clear(run.rawFont());
        drawRun(surface, origin, run, 0.5 * pixelSize);
    }
}

} // namespace GlyphClusters
