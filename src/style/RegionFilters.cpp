#include "style/RegionFilters.h"

#include "platform/CancelToken.h"
#include "platform/Numbers.h"
#include "platform/WideVectors.h"
#include "platform/Labels.h"

#include <QImage>

#include <algorithm>
#include <new>
#include <vector>

namespace {

QString noMemory()
{
    return Labels::text("softennomemory", "memory problem. could not soften");
}

QString noPixelAccess()
{
    return Labels::text("softennopixels", "memory problem rgbsurface. could not soften");
}

bool isWide(const QImage &picture)
{
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

bool hasPixelAccess(const QImage &picture)
{
    return !picture.isNull() && (isWide(picture) || picture.format() == QImage::Format_Grayscale8);
}

// Green components of one row.
void readRow(const QImage &picture, int y, int *out)
{
    const int w = picture.width();
    if (isWide(picture)) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = qGreen(row[x]);
    } else {
        const uchar *row = picture.constScanLine(y);
        for (int x = 0; x < w; ++x)
            out[x] = row[x];
    }
}

// Pixel x of a row of a wide (32-bit) or grey picture set to grey level v.
void writeGrey(uchar *row, bool wide, int x, int v)
{
    if (wide)
        reinterpret_cast<QRgb *>(row)[x] = qRgb(v, v, v);
    else
        row[x] = uchar(v);
}

// The largest d in 0..limit for which inside(d) holds, or -1; inside must
// hold for every d below one for which it holds.
template <typename Inside>
int largestInside(int limit, Inside inside)
{
    if (!inside(0))
        return -1;
    int lo = 0, hi = limit; // inside(lo) holds
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (inside(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// For each dy in -ry..ry the largest dx of the ellipse in that row (-1 when
// the row holds none). Membership follows the ellipse's own double formula;
// for a fixed dy it is monotone in |dx|, so each row is one run of offsets.
std::vector<int> ellipseRows(int rx, int ry)
{
    std::vector<int> half(size_t(2 * qint64(ry) + 1), -1);
    for (int dy = -ry; dy <= ry; ++dy) {
        const double ey = (double(qint64(dy) * dy) / ry) / ry;
        half[size_t(dy + ry)] = largestInside(rx, [&](int dx) {
            return (double(qint64(dx) * dx) / rx) / rx + ey <= 1.0;
        });
    }
    return half;
}

qint64 countOf(const std::vector<int> &half)
{
    qint64 n = 0;
    for (int h : half)
        n += h >= 0 ? 2 * qint64(h) + 1 : 0;
    return n;
}

int atLeastOne(int radius)
{
    return Numbers::toInt32(std::max(double(radius), 1.0));
}

// sums[x] = the coverage over the ellipse's rows around column x of one row:
// per row, the prefix sums' difference across the half-width, clamped to the
// picture. Columns whose every run lies inside go in one loop per row.
CORANTINE_WIDE_VECTORS void addRuns(const std::vector<std::pair<const qint64 *, int>> &runs, int w, qint64 *sums)
{
    std::fill_n(sums, w, 0);
    for (const auto &[row, hx] : runs) {
        const int innerFrom = std::min(w, hx);
        const int innerTo = std::max(innerFrom, w - hx); // exclusive
        for (int x = 0; x < innerFrom; ++x)
            sums[x] += row[std::min(w, x + hx + 1)] - row[0];
        for (int x = innerFrom; x < innerTo; ++x)
            sums[x] += row[x + hx + 1] - row[x - hx];
        for (int x = innerTo; x < w; ++x)
            sums[x] += row[w] - row[std::max(0, x - hx)];
    }
}

} // namespace

int RegionFilters::ellipseCount(int rx, int ry)
{
    return Numbers::clampToInt32(countOf(ellipseRows(atLeastOne(rx), atLeastOne(ry))));
}

QString RegionFilters::soften(QImage &picture, int rx, int ry, const CancelToken *cancel)
{
    rx = atLeastOne(rx);
    ry = atLeastOne(ry);
    if (!hasPixelAccess(picture))
        return noPixelAccess();
    const int w = picture.width();
    const int h = picture.height();

    // Row prefix sums of the coverage: the sum over any run of a row is then
    // one subtraction, so each pixel costs one step per ellipse row.
    std::vector<qint64> prefix;
    std::vector<int> green;
    std::vector<int> half;
    try {
        half = ellipseRows(rx, ry);
        prefix.assign(size_t(h) * size_t(w + 1), 0);
        green.resize(size_t(w));
    } catch (const std::bad_alloc &) {
        return noMemory();
    }
    for (int y = 0; y < h; ++y) {
        readRow(picture, y, green.data());
        qint64 *row = &prefix[size_t(y) * size_t(w + 1)];
        for (int x = 0; x < w; ++x)
            row[x + 1] = row[x] + (255 - green[size_t(x)]);
    }

    // Each pixel becomes toInt32(255.0 - sum / n), which is 255 - ceil(sum / n):
    // the quotient lies off a whole number by at least 1 / n, far more than
    // the doubles' rounding error. An empty neighbourhood leaves 255, so
    // the pixel stays.
    const qint64 n = countOf(half);
    const double reciprocal = 1.0 / double(n);
    const bool wide = isWide(picture);
    std::vector<qint64> sums(static_cast<size_t>(w));
    std::vector<std::pair<const qint64 *, int>> runs; // a row's prefix sums, the ellipse's half-width there
    for (int y = 0; y < h; ++y) {
        if (cancel && cancel->isCancelled())
            return {};
        runs.clear();
        for (int dy = std::max(-ry, -y); dy <= std::min(ry, h - 1 - y); ++dy) {
            if (const int hx = half[size_t(dy + ry)]; hx >= 0)
                runs.emplace_back(&prefix[size_t(y + dy) * size_t(w + 1)], hx);
        }
        addRuns(runs, w, sums.data());
        uchar *out = picture.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const qint64 sum = sums[size_t(x)];
            if (sum == 0)
                continue;
            qint64 q = qint64(double(sum) * reciprocal); // ceil(sum / n), give or take one
            if (q * n < sum)
                ++q;
            else if ((q - 1) * n >= sum)
                --q;
            writeGrey(out, wide, x, int(255 - q));
        }
    }
    return {};
}

void RegionFilters::EnlargeBlackRegions(QImage &picture, int radius)
{
    if (!hasPixelAccess(picture) || radius < 0)
        return;
    const int w = picture.width();
    const int h = picture.height();
    const int a = radius;

    // Half-width of the disc in each row dy (dx^2 + dy^2 <= a^2).
    std::vector<int> half;
    try {
        half.resize(size_t(2 * qint64(a) + 1));
    } catch (const std::bad_alloc &) {
        return;
    }
    for (int dy = -a; dy <= a; ++dy)
        half[size_t(dy + a)] = largestInside(a, [&](int dx) {
            return qint64(dx) * dx + qint64(dy) * dy <= qint64(a) * a;
        });

    // Counts of black (green 0) pixels of the picture as given, per row
    // prefix: pixels turned black by this pass do not spread further.
    std::vector<int> zeros(size_t(h) * size_t(w + 1), 0);
    std::vector<int> green(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        readRow(picture, y, green.data());
        int *row = &zeros[size_t(y) * size_t(w + 1)];
        for (int x = 0; x < w; ++x)
            row[x + 1] = row[x] + (green[size_t(x)] == 0 ? 1 : 0);
    }

    const bool wide = isWide(picture);
    for (int y = 0; y < h; ++y) {
        uchar *out = picture.scanLine(y);
        for (int x = 0; x < w; ++x) {
            bool black = false;
            for (int dy = -a; dy <= a && !black; ++dy) {
                const int hx = half[size_t(dy + a)];
                if (y + dy < 0 || y + dy >= h || x - hx < 0 || qint64(x) + hx >= w) {
                    black = true; // outside the picture reads as 0
                    break;
                }
                const int *row = &zeros[size_t(y + dy) * size_t(w + 1)];
                black = row[x + hx + 1] - row[x - hx] > 0;
            }
            if (black)
                writeGrey(out, wide, x, 0);
        }
    }
}
