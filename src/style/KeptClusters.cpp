#include "style/KeptClusters.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <vector>

namespace KeptClusters {

namespace {

constexpr QRgb white = 0xFFFFFFFFu;
// What one thread keeps at most before it starts again: titles of one style
// need a few hundred clusters.
constexpr size_t keptBytesAtMost = size_t(24) << 20;
// A cluster of more pixels than this is drawn by Qt each time.
constexpr qint64 keptPixelsAtMost = qint64(1) << 22;

// A cluster's grey levels as Qt drew it on white, row by row over its
// pixels. It is kept once it is drawn a second time: a font's first drawings
// may differ from its later ones.
struct Kept {
    enum class State { Seen, Levels, Refused };
    State state = State::Seen;
    std::vector<uchar> levels;
};

struct Store {
    QHash<QByteArray, Kept> kept;
    size_t bytes = 0;
};

Store &store()
{
    thread_local Store kept;
    return kept;
}

// The image a painter draws on when it draws as Qt draws on a plain image:
// a 32-bit image at its own scale, unclipped and untransformed, composed
// over, opaque, with a plain pen.
QImage *plainImage(QPainter &surface)
{
    QPaintDevice *device = surface.device();
    const QPaintEngine *engine = surface.paintEngine();
    if (!device || device->devType() != QInternal::Image || !engine
        || engine->type() != QPaintEngine::Raster)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_RGB32 || image->devicePixelRatio() != 1.0
        || !image->isDetached() || surface.hasClipping() || surface.opacity() != 1.0
        || !surface.worldTransform().isIdentity()
        || surface.compositionMode() != QPainter::CompositionMode_SourceOver
        || surface.pen().brush().style() != Qt::SolidPattern)
        return nullptr;
    return image;
}

// A coordinate in Qt's sixty-fourths of a pixel, when it is a whole number
// of them and far from any overflow.
bool sixtyFourths(double value, qint32 &out)
{
    const double scaled = value * 64;
    if (!(std::fabs(scaled) < double(1 << 30)) || scaled != std::floor(scaled))
        return false;
    out = qint32(scaled);
    return true;
}

void append(QByteArray &key, qint32 value)
{
    key.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// What Qt's drawing of the cluster depends on: font, hints, pen, the image's
// size and each glyph's place on it. The place is the image's, not one
// relative to the glyphs: Qt flattens outlines in doubles at their places on
// the image, so the same glyphs a pixel further on may cover a few pixels
// otherwise. Empty when a place lies off the grid of sixty-fourths.
QByteArray keyOf(const QPainter &surface, const QImage &image, const QString &fontKey,
                 const QPointF &origin, const QGlyphRun &cluster)
{
    const QList<quint32> glyphs = cluster.glyphIndexes();
    const QList<QPointF> positions = cluster.positions();
    if (glyphs.isEmpty() || positions.size() != glyphs.size())
        return {};
    QByteArray key = fontKey.toUtf8();
    key.append('\0');
    append(key, qint32(surface.renderHints()));
    append(key, qint32(surface.pen().color().rgba()));
    append(key, qint32(cluster.flags()));
    append(key, image.width());
    append(key, image.height());
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF at = origin + positions[i];
        qint32 x = 0, y = 0;
        if (!sixtyFourths(at.x(), x) || !sixtyFourths(at.y(), y))
            return {};
        append(key, qint32(glyphs[i]));
        append(key, x);
        append(key, y);
    }
    return key;
}

const QRgb *row(const QImage &image, const QRect &pixels, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(pixels.top() + y)) + pixels.left();
}

bool allWhite(const QImage &image, const QRect &pixels)
{
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *in = row(image, pixels, y);
        for (int x = 0; x < pixels.width(); ++x) {
            if (in[x] != white)
                return false;
        }
    }
    return true;
}

// The grey levels Qt drew at pixels, white before; none when one is not grey
// or the drawing reaches the edge of pixels (its outlines may reach past it).
std::vector<uchar> levelsAt(const QImage &image, const QRect &pixels)
{
    const int w = pixels.width(), h = pixels.height();
    std::vector<uchar> levels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb *in = row(image, pixels, y);
        uchar *out = &levels[size_t(y) * size_t(w)];
        const bool edgeRow = y == 0 || y == h - 1;
        for (int x = 0; x < w; ++x) {
            const QRgb p = in[x];
            const uint v = qGreen(p);
            if (p != (0xFF000000u | v * 0x010101u) || ((edgeRow || x == 0 || x == w - 1) && p != white))
                return {};
            out[x] = uchar(v);
        }
    }
    return levels;
}

// Copies the levels onto image at pixels when every pixel they darken is
// white, as Qt would draw them there; false, with nothing copied, otherwise.
bool copied(QImage &image, const std::vector<uchar> &levels, const QRect &pixels)
{
    const int w = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *in = row(image, pixels, y);
        const uchar *level = &levels[size_t(y) * size_t(w)];
        for (int x = 0; x < w; ++x) {
            if (level[x] != 255 && in[x] != white)
                return false;
        }
    }
    for (int y = 0; y < pixels.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(pixels.top() + y)) + pixels.left();
        const uchar *level = &levels[size_t(y) * size_t(w)];
        for (int x = 0; x < w; ++x) {
            if (level[x] != 255)
                out[x] = 0xFF000000u | uint(level[x]) * 0x010101u;
        }
    }
    return true;
}

} // namespace

void draw(QPainter &surface, const QPointF &origin, const QGlyphRun &cluster,
          const QString &fontKey, const QRect &pixels)
{
    QImage *image = plainImage(surface);
    const bool keepable = image && !pixels.isEmpty() && image->rect().contains(pixels)
                          && qint64(pixels.width()) * pixels.height() <= keptPixelsAtMost;
    const QByteArray key = keepable ? keyOf(surface, *image, fontKey, origin, cluster) : QByteArray();
    if (key.isEmpty()) {
        surface.drawGlyphRun(origin, cluster);
        return;
    }
    Store &store = KeptClusters::store();
    auto found = store.kept.find(key);
    if (found == store.kept.end()) {
        if (store.bytes > keptBytesAtMost) {
            store.kept.clear();
            store.bytes = 0;
        }
        store.bytes += size_t(key.size()) + sizeof(Kept);
        store.kept.insert(key, Kept());
        surface.drawGlyphRun(origin, cluster);
        return;
    }
    Kept &kept = *found;
    switch (kept.state) {
    case Kept::State::Levels:
        if (!copied(*image, kept.levels, pixels))
            surface.drawGlyphRun(origin, cluster);
        return;
    case Kept::State::Seen: {
        const bool white = allWhite(*image, pixels);
        surface.drawGlyphRun(origin, cluster);
        if (!white) // perhaps on a later drawing
            return;
        kept.levels = levelsAt(*image, pixels);
        kept.state = kept.levels.empty() ? Kept::State::Refused : Kept::State::Levels;
        store.bytes += kept.levels.size();
        return;
    }
    case Kept::State::Refused:
        surface.drawGlyphRun(origin, cluster);
        return;
    }
}

int keptCount()
{
    int count = 0;
    for (const Kept &kept : std::as_const(store().kept))
        count += kept.state == Kept::State::Levels ? 1 : 0;
    return count;
}

} // namespace KeptClusters
