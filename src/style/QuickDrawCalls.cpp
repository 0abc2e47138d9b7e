#include "style/QuickDrawCalls.h"

#include "platform/NilObjectError.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/WideVectors.h"
#include "platform/Text.h"
#include "style/GlyphClusters.h"
#include "style/OutlineOffsets.h"

#include <QFontMetricsF>
#include <QPainter>

#include <limits>
#include <type_traits>
#include <vector>

namespace QuickDrawCalls {

namespace {

const QString separator = QStringLiteral("<#>");

struct Face {
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Returns true when the token was one of the six tags.
    bool apply(const QString &token)
    {
        const QStringList &all = tags();
        if (token == all[0]) bold = true;
        else if (token == all[1]) bold = false;
        else if (token == all[2]) italic = true;
        else if (token == all[3]) italic = false;
        else if (token == all[4]) underline = true;
        else if (token == all[5]) underline = false;
        else return false;
        return true;
    }
};

// The characters (code points) of a run, each as its own string.
QStringList characters(const QString &run)
{
    QStringList result;
    for (qsizetype i = 0; i < run.size(); ++i) {
        const qsizetype n = (run[i].isHighSurrogate() && i + 1 < run.size()
                             && run[i + 1].isLowSurrogate()) ? 2 : 1;
        result.append(run.mid(i, n));
        i += n - 1;
    }
    return result;
}

// Source span [first, end) of target index i when n source units map onto m
// target units starting at origin; at least one source unit per target unit.
struct Span {
    qint64 first, end;
};
Span spanOf(qint64 i, qint64 n, qint64 m, qint64 origin)
{
    const qint64 first = origin + i * n / m;
    return {first, std::max(first + 1, origin + (i + 1) * n / m)};
}

// Per-column sums of the source rows of one target row, a plane per
// channel. Red and blue are summed only for rows holding colours: in a grey
// row (text drawn in black on white is grey) they equal green. Sum is 32 bits
// wide where the rows of a target row cannot overflow it.
template <typename Sum>
struct ColumnSums {
    std::vector<Sum> red, green, blue, mask;
};

// Adds the green (or grey) values of columns [first, end) of source row y to
// the sums; returns whether the row's pixels there are grey.
template <typename Sum>
CORANTINE_WIDE_VECTORS bool addGreen(const Picture &picture, int y, qint64 first, qint64 end, ColumnSums<Sum> &sums)
{
    Sum *green = sums.green.data();
    if (picture.kind() == Picture::Kind::Grey) {
        const uchar *line = picture.greyLine(y);
        for (qint64 c = first; c < end; ++c)
            green[c] += line[c];
        return true;
    }
    // 0xFFrrggbb shifted by one byte agrees with itself in its low 16 bits
    // exactly when red, green and blue agree.
    const QRgb *line = picture.colourLine(y);
    uint differences = 0;
    for (qint64 c = first; c < end; ++c) {
        green[c] += qGreen(line[c]);
        differences |= (line[c] ^ (line[c] >> 8)) & 0xFFFFu;
    }
    return differences == 0;
}

template <typename Sum>
CORANTINE_WIDE_VECTORS void addRedBlue(const Picture &picture, int y, qint64 first, qint64 end, ColumnSums<Sum> &sums)
{
    const QRgb *line = picture.colourLine(y);
    for (qint64 c = first; c < end; ++c) {
        sums.red[size_t(c)] += qRed(line[c]);
        sums.blue[size_t(c)] += qBlue(line[c]);
    }
}

template <typename Sum>
CORANTINE_WIDE_VECTORS void addMask(const Picture &mask, int y, qint64 first, qint64 end, ColumnSums<Sum> &sums)
{
    const uchar *line = mask.greyLine(y);
    for (qint64 c = first; c < end; ++c)
        sums.mask[size_t(c)] += line[c];
}

// The rounded mean of n values summing to sum, (sum + n / 2) / n, by a
// multiplication with (about) 1 / n: the estimate is off by at most one, which
// the check mends. A division per pixel would cost more than all the rest.
int mean(qint64 sum, qint64 n, double reciprocal)
{
    const qint64 x = sum + n / 2;
    qint64 q = qint64(double(x) * reciprocal);
    if (q * n > x)
        --q;
    else if ((q + 1) * n <= x)
        ++q;
    return int(q);
}

// The rounded mean (x + n / 2) / n of n 8-bit values summing to x, by a
// multiplication with ceil(2^32 / n): that is exact for every numerator below
// 2^32 / n, which x + n / 2 < 256 n is while n < 4096. The factors are made
// as counts come up.
class SmallMeans {
public:
    static constexpr qint64 largest = 4095;
    int operator()(quint32 sum, qint64 n)
    {
        quint64 &factor = factors_[size_t(n)];
        if (factor == 0)
            factor = ((quint64(1) << 32) + quint64(n) - 1) / quint64(n);
        return int(((quint64(sum) + quint64(n / 2)) * factor) >> 32);
    }

private:
    std::vector<quint64> factors_ = std::vector<quint64>(size_t(largest) + 1, 0);
};

int blended(int old, int source, int mask)
{
    return mask == 0 ? source : mask == 255 ? old : Picture::blend(old, source, mask);
}

// Where a scaled drawing takes its pixels: the target rectangle (clipped),
// the rows of the drawing's rectangle and of the source, and per target
// column its source columns.
struct Scaling {
    QRect target;
    int y, h, sy, sh;
    const std::vector<Span> &columnSpans;
    const std::vector<double> &columnReciprocals; // 1 / the number of columns
    qint64 usedFirst, usedEnd;                    // the source columns any target column uses
    qint64 columnsAtMost;                         // of any target column
};

// Per target row: the sums of each source column over the row's source rows,
// and their running totals across the columns; then per target pixel the sum
// over its source columns, one subtraction of two totals.
template <typename Sum>
void drawScaled(Picture &surface, const Picture &picture, const Scaling &scaling)
{
    const Picture *mask = picture.maskIfAny();
    const bool colour = surface.kind() == Picture::Kind::Colour;
    const QRect &target = scaling.target;
    const qint64 usedFirst = scaling.usedFirst, usedEnd = scaling.usedEnd;
    ColumnSums<Sum> columns;
    const size_t width = size_t(picture.width());
    columns.green.resize(width);
    if (mask)
        columns.mask.resize(width);
    const auto clear = [&](std::vector<Sum> &plane) {
        if (!plane.empty())
            std::fill(plane.begin() + usedFirst, plane.begin() + usedEnd, 0);
    };
    // totals[c + 1 - usedFirst] is the sum of the plane's columns usedFirst to c.
    std::vector<qint64> red, green(size_t(usedEnd - usedFirst + 1)), blue, masks;
    if (mask)
        masks.resize(green.size());
    const auto runningTotals = [&](const std::vector<Sum> &plane, std::vector<qint64> &totals) {
        qint64 running = 0;
        for (qint64 c = usedFirst; c < usedEnd; ++c) {
            running += plane[size_t(c)];
            totals[size_t(c + 1 - usedFirst)] = running;
        }
    };
    SmallMeans means;
    std::vector<quint32> smallTotals(green.size());
    const auto sumOver = [usedFirst](const std::vector<qint64> &totals, const Span &cols) {
        return totals[size_t(cols.end - usedFirst)] - totals[size_t(cols.first - usedFirst)];
    };
    for (int ty = target.top(); ty <= target.bottom(); ++ty) {
        const Span rows = spanOf(ty - qint64(scaling.y), scaling.sh, scaling.h, scaling.sy);
        const qint64 rowFirst = std::max<qint64>(rows.first, 0);
        const qint64 rowEnd = std::min<qint64>(rows.end, picture.height());
        if (rowFirst >= rowEnd)
            continue;
        const qint64 rowCount = rowEnd - rowFirst;
        const double rowReciprocal = 1.0 / double(rowCount);
        clear(columns.green);
        clear(columns.mask);
        bool neutral = true;
        for (qint64 r = rowFirst; r < rowEnd; ++r)
            neutral = addGreen(picture, int(r), usedFirst, usedEnd, columns) && neutral;
        QRgb *colourOut = colour ? surface.colourLine(ty) : nullptr;
        uchar *greyOut = colour ? nullptr : surface.greyLine(ty);
        // Grey source pixels without a mask, the text pattern's: running
        // totals of 32 bits hold the row's sums, and the means need no division.
        if constexpr (std::is_same_v<Sum, quint32>) {
            if (!mask && neutral && scaling.columnsAtMost * rowCount <= SmallMeans::largest
                && qint64(usedEnd - usedFirst) * rowCount * 255 <= qint64(std::numeric_limits<quint32>::max())) {
                const Sum *sums = columns.green.data();
                quint32 running = 0;
                for (qint64 c = usedFirst; c < usedEnd; ++c) {
                    running += sums[c];
                    smallTotals[size_t(c + 1 - usedFirst)] = running;
                }
                for (int tx = target.left(); tx <= target.right(); ++tx) {
                    const Span cols = scaling.columnSpans[size_t(tx - target.left())];
                    if (cols.first >= cols.end)
                        continue;
                    const quint32 sum = smallTotals[size_t(cols.end - usedFirst)]
                                        - smallTotals[size_t(cols.first - usedFirst)];
                    const int g = means(sum, (cols.end - cols.first) * rowCount);
                    if (colour)
                        colourOut[tx] = qRgb(g, g, g);
                    else
                        greyOut[tx] = uchar(g);
                }
                continue;
            }
        }
        runningTotals(columns.green, green);
        if (!neutral) {
            columns.red.resize(width);
            columns.blue.resize(width);
            red.resize(green.size());
            blue.resize(green.size());
            clear(columns.red);
            clear(columns.blue);
            for (qint64 r = rowFirst; r < rowEnd; ++r)
                addRedBlue(picture, int(r), usedFirst, usedEnd, columns);
            runningTotals(columns.red, red);
            runningTotals(columns.blue, blue);
        }
        if (mask) {
            for (qint64 r = rowFirst; r < rowEnd; ++r)
                addMask(*mask, int(r), usedFirst, usedEnd, columns);
            runningTotals(columns.mask, masks);
        }
        for (int tx = target.left(); tx <= target.right(); ++tx) {
            const size_t column = size_t(tx - target.left());
            const Span cols = scaling.columnSpans[column];
            if (cols.first >= cols.end)
                continue;
            const qint64 n = (cols.end - cols.first) * rowCount;
            const double reciprocal = scaling.columnReciprocals[column] * rowReciprocal;
            const int g = mean(sumOver(green, cols), n, reciprocal);
            const int r = neutral ? g : mean(sumOver(red, cols), n, reciprocal);
            const int b = neutral ? g : mean(sumOver(blue, cols), n, reciprocal);
            // Without a mask every pixel is opaque and replaces the old one.
            if (!mask) {
                if (colour)
                    colourOut[tx] = qRgb(r, g, b);
                else
                    greyOut[tx] = uchar(g);
                continue;
            }
            const int m = mean(sumOver(masks, cols), n, reciprocal);
            if (colour) {
                const QRgb old = colourOut[tx];
                colourOut[tx] = qRgb(blended(qRed(old), r, m), blended(qGreen(old), g, m),
                                     blended(qBlue(old), b, m));
            } else {
                greyOut[tx] = uchar(blended(greyOut[tx], g, m));
            }
        }
    }
}

int textPixelSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

} // namespace

const QStringList &tags()
{
    static const QStringList all{QStringLiteral("<b>"), QStringLiteral("</b>"),
                                 QStringLiteral("<i>"), QStringLiteral("</i>"),
                                 QStringLiteral("<u>"), QStringLiteral("</u>")};
    return all;
}

QStringList TokenizeTaggedString(const QString &text)
{
    QString marked = text;
    for (const QString &tag : tags())
        marked = Text::replaceAllIgnoreCase(marked, tag, separator + tag + separator);
    return marked.split(separator, Qt::KeepEmptyParts);
}

int DrawTaggedStringWithSpace(QPainter &surface, const QString &line, int x, int y,
                              double spacing, bool draw, const QString &before, QRect *drawn)
{
    QRect touched;
    const QFont saved = surface.font();
    Face face{saved.bold(), saved.italic(), saved.underline()};
    const int penHeight = Numbers::toInt32(std::max(textPixelSize(saved) / 12.0, 1.0));
    const QColor foreColor = surface.pen().color();

    for (const QString &token : TokenizeTaggedString(before))
        face.apply(token);

    QFont font = saved;
    font.setUnderline(false); // underlines are drawn as lines of the pen height
    for (const QString &token : TokenizeTaggedString(line)) {
        if (face.apply(token) || token.isEmpty())
            continue;
        font.setBold(face.bold);
        font.setItalic(face.italic);
        surface.setFont(font);
        const QFontMetricsF metrics(font, surface.device());

        int width = 0;
        if (spacing == 0.0) {
            if (draw)
                touched |= GlyphClusters::drawText(surface, QPointF(x, y), token);
            width = Numbers::toInt32(metrics.horizontalAdvance(token));
        } else {
            const QStringList letters = characters(token);
            if (draw) {
                OutlineOffsets::clearFor(surface, token);
                touched |= QRect(0, 0, surface.device()->width(), surface.device()->height());
            }
            int advance = 0;
            for (qsizetype j = 0; j < letters.size(); ++j) {
                if (draw)
                    surface.drawText(QPointF(Numbers::toInt32(x + advance + spacing * double(j)), y),
                                     letters[j]);
                advance = Numbers::toInt32(advance + metrics.horizontalAdvance(letters[j]));
            }
            width = Numbers::toInt32(advance + spacing * double(letters.size() - 1));
        }
        if (draw && face.underline && width > 0) {
            const QRect underline(x, y + 2 * penHeight, width, penHeight);
            surface.fillRect(underline, foreColor);
            touched |= underline;
        }
        x = Numbers::clampToInt32(qint64(x) + width);
    }

    surface.setFont(saved);
    if (drawn)
        *drawn |= touched;
    return x;
}

void DrawStringWithSpace(QPainter &surface, const QString &line, int x, int y, double spacing,
                         const QString &before, QRect *drawn)
{
    DrawTaggedStringWithSpace(surface, line, x, y, spacing, true, before, drawn);
}

int StringWidthWithSpace(QPainter &surface, const QString &line, double spacing,
                         const QString &before)
{
    return DrawTaggedStringWithSpace(surface, line, 0, 0, spacing, false, before);
}

void DrawPictureHQ(Picture &surface, const Picture &picture, int x, int y)
{
    if (surface.isNull())
        throw NilObjectError();
    surface.drawPicture(picture, x, y);
}

void DrawPictureHQ(Picture &surface, const Picture &picture, int x, int y, int w, int h,
                   int sx, int sy, int sw, int sh, const QRect &only)
{
    if (surface.isNull() || picture.isNull())
        throw NilObjectError();
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    QRect target = surface.rect().intersected(QRect(x, y, w, h));
    if (!only.isNull())
        target = target.intersected(only);
    const QRect source = picture.rect();

    // The source columns of each target column, the same for every row.
    std::vector<Span> columnSpans;
    std::vector<double> columnReciprocals; // 1 / the number of columns
    for (int tx = target.left(); tx <= target.right(); ++tx) {
        const Span cols = spanOf(tx - qint64(x), sw, w, sx);
        columnSpans.push_back({std::max<qint64>(cols.first, 0), std::min<qint64>(cols.end, source.width())});
        const qint64 count = columnSpans.back().end - columnSpans.back().first;
        columnReciprocals.push_back(count > 0 ? 1.0 / double(count) : 0.0);
    }
    if (columnSpans.empty())
        return;
    qint64 columnsAtMost = 0;
    for (const Span &cols : columnSpans)
        columnsAtMost = std::max(columnsAtMost, cols.end - cols.first);
    const qint64 usedFirst = columnSpans.front().first;
    const qint64 usedEnd = columnSpans.back().end;
    if (usedFirst >= usedEnd)
        return;

    // A target row's source rows are at most this many: their sums of
    // 8-bit values fit 32 bits unless the picture is millions of rows tall.
    const qint64 rowsAtMost = sh / h + 2;
    const Scaling scaling{target, y, h, sy, sh, columnSpans, columnReciprocals, usedFirst, usedEnd,
                          columnsAtMost};
    if (rowsAtMost * 255 <= qint64(std::numeric_limits<quint32>::max()))
        drawScaled<quint32>(surface, picture, scaling);
    else
        drawScaled<qint64>(surface, picture, scaling);
}

} // namespace QuickDrawCalls
