#include "style/GlyphClusters.h"

#include "style/GlyphOutline.h"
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
#include <memory>
#include <optional>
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

// Outlines kept per font and thread: loading a glyph's outline again for
// every title costs much of a render (the hinting of every glyph runs
// again), and a run's path is made from them as Qt makes it (GlyphOutline).
// The key names the font asked for and the font that serves the run, whose
// outlines (synthetic bold and slant included) depend on both. They are
// loaded as the run is drawn, after its face's offset was cleared, so they
// are the same on every thread. At most so many glyphs are kept; beyond,
// all are dropped.
constexpr int keptGlyphs = 1024;

// A run holds its outlines while it is drawn: the next glyph may drop them.
using Outline = std::shared_ptr<const GlyphOutline>;

Outline outlineOf(const QRawFont &font, const QString &fontKey, quint32 glyph)
{
    thread_local QHash<QString, QHash<quint32, Outline>> known;
    thread_local int kept = 0;
    if (kept >= keptGlyphs) {
        known.clear();
        kept = 0;
    }
    QHash<quint32, Outline> &outlines = known[fontKey];
    auto found = outlines.constFind(glyph);
    if (found == outlines.cend()) {
        found = outlines.insert(glyph, std::make_shared<const GlyphOutline>(font.pathForGlyph(glyph)));
        ++kept;
    }
    return *found;
}

// The glyphs (by index in the run) drawn as Qt's raster engine draws a glyph
// run too large for its glyph images: one path of their outlines at their
// positions on Qt's grid of 1/64 pixel, filled with the pen, antialiased
// where text is. Returns the pixels the fill may touch (the path's control
// points with a pixel to spare), or nothing, with nothing drawn, when an
// outline is not known as Qt would make it.
std::optional<QRect> fillOutlines(QPainter &surface, const QPointF &origin, const QList<QPointF> &positions,
                                  const std::vector<Outline> &outlines, const std::vector<qsizetype> &members)
{
    for (const qsizetype glyph : members) {
        if (!outlines[size_t(glyph)]->isValid())
            return std::nullopt;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const qsizetype glyph : members) {
        const QPointF at = origin + positions[glyph];
        // Towards zero, as Qt puts a position on its grid.
        outlines[size_t(glyph)]->addTo(path, QPointF(int(at.x() * 64) / 64.0, int(at.y() * 64) / 64.0));
    }
    const bool antialiased = surface.testRenderHint(QPainter::Antialiasing)
                             || (surface.testRenderHint(QPainter::TextAntialiasing)
                                 && !(surface.font().styleStrategy() & QFont::NoAntialias));
    const bool wasAntialiased = surface.testRenderHint(QPainter::Antialiasing);
    surface.setRenderHint(QPainter::Antialiasing, antialiased);
    surface.fillPath(path, surface.pen().brush());
    surface.setRenderHint(QPainter::Antialiasing, wasAntialiased);
    const QRectF bounds = path.controlPointRect();
    return QRect(QPoint(int(std::floor(bounds.left())) - 1, int(std::floor(bounds.top())) - 1),
                 QPoint(int(std::ceil(bounds.right())) + 1, int(std::ceil(bounds.bottom())) + 1));
}

// What a drawing left to Qt may have drawn into.
QRect wholeDevice(const QPainter &surface)
{
    return QRect(0, 0, surface.device()->width(), surface.device()->height());
}

// The glyphs of one run in clusters: columns sorted by their first pixel, a
// cluster closed once the next glyph starts clear of every column before and
// the cluster is width pixels wide; each cluster keeps the run's order of its
// glyphs. Returns the device pixels it may have drawn into.
QRect drawRun(QPainter &surface, const QPointF &origin, const QGlyphRun &run, double width)
{
    QRect drawn;
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QRawFont font = run.rawFont();
    const QString fontKey = surface.font().key() + QLatin1Char('|') + font.familyName()
                            + QLatin1Char('|') + font.styleName() + QLatin1Char('|')
                            + QString::number(font.pixelSize());
    // Decorations are drawn by Qt's own drawing of the run.
    const bool plain = !run.underline() && !run.overline() && !run.strikeOut();
    std::vector<Outline> outlines(size_t(indexes.size()));
    std::vector<Columns> columns;
    columns.reserve(size_t(indexes.size()));
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const Outline &outline = outlines[size_t(i)] = outlineOf(font, fontKey, indexes[i]);
        if (outline->isEmpty())
            continue;
        const double x = origin.x() + positions[i].x();
        columns.push_back({std::floor(x + outline->bounds().left()) - 2, std::floor(x + outline->bounds().right()) + 2, i});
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
        start = end;
        if (plain) {
            if (const std::optional<QRect> filled = fillOutlines(surface, origin, positions, outlines, members)) {
                drawn |= *filled;
                continue;
            }
        }
        drawn |= wholeDevice(surface);
        clusterIndexes.clear();
        clusterPositions.clear();
        for (const qsizetype glyph : members) {
            clusterIndexes.push_back(indexes[glyph]);
            clusterPositions.push_back(positions[glyph]);
        }
        QGlyphRun cluster = run;
        cluster.setRawData(clusterIndexes.data(), clusterPositions.data(), int(clusterIndexes.size()));
        surface.drawGlyphRun(origin, cluster);
    }
    return drawn;
}

} // namespace

QRect drawText(QPainter &surface, const QPointF &at, const QString &text)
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
        return wholeDevice(surface);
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
        return {};
    const QPointF origin(at.x(), at.y() - line.ascent());
    QRect drawn;
    for (const QGlyphRun &run : line.glyphRuns()) {
        OutlineOffsets::clear(run.rawFont());
        drawn |= drawRun(surface, origin, run, 0.5 * pixelSize);
    }
    return drawn;
}

} // namespace GlyphClusters
