#include "style/QuickDrawCalls.h"

#include "platform/NilObjectError.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/PictureRowOps.h"
#include "platform/Text.h"

#include <QFontMetricsF>
#include <QPainter>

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

// The part of the context whose tags are in force where the line starts.
// The context is line 1 directly followed by line 2: a line that starts the
// context is line 1 and starts from the surface's faces; a line that ends it
// is line 2 and starts with whatever line 1 left open. Any other line (a part
// of a text being wrapped) starts after the context's first occurrence of it.
QString contextBefore(const QString &line, const QString &context)
{
    if (line.isEmpty() || Text::startsWithIgnoreCase(context, line))
        return {};
    if (Text::endsWithIgnoreCase(context, line))
        return context.left(context.size() - line.size());
    const int at = Text::indexOfIgnoreCase(context, line);
    return at > 1 ? Text::left(context, at - 1) : QString();
}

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
// channel. A neutral source (every pixel grey, as text drawn in black is)
// keeps only the green plane: red and blue would hold the same sums.
struct ColumnSums {
    std::vector<qint64> red, green, blue, mask;
};

bool isNeutral(const Picture &picture)
{
    if (picture.kind() == Picture::Kind::Grey)
        return true;
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y)
        if (!PictureRowOps::neutral(picture.colourLine(y), width))
            return false;
    return true;
}

// Adds the channels of columns [first, end) of source row y to the sums.
void addRow(const Picture &picture, const Picture *mask, int y, qint64 first, qint64 end,
            bool neutral, ColumnSums &sums)
{
    if (picture.kind() == Picture::Kind::Grey) {
        const uchar *line = picture.greyLine(y);
        for (qint64 c = first; c < end; ++c)
            sums.green[size_t(c)] += line[c];
    } else if (neutral) {
        const QRgb *line = picture.colourLine(y);
        for (qint64 c = first; c < end; ++c)
            sums.green[size_t(c)] += qGreen(line[c]);
    } else {
        const QRgb *line = picture.colourLine(y);
        for (qint64 c = first; c < end; ++c) {
            sums.red[size_t(c)] += qRed(line[c]);
            sums.green[size_t(c)] += qGreen(line[c]);
            sums.blue[size_t(c)] += qBlue(line[c]);
        }
    }
    if (mask) {
        const uchar *line = mask->greyLine(y);
        for (qint64 c = first; c < end; ++c)
            sums.mask[size_t(c)] += line[c];
    }
}

int blended(int old, int source, int mask)
{
    return mask == 0 ? source : mask == 255 ? old : Picture::blend(old, source, mask);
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
                              double spacing, bool draw, const QString &context)
{
    const QFont saved = surface.font();
    Face face{saved.bold(), saved.italic(), saved.underline()};
    const int penHeight = Numbers::toInt32(std::max(textPixelSize(saved) / 12.0, 1.0));
    const QColor foreColor = surface.pen().color();

    for (const QString &token : TokenizeTaggedString(contextBefore(line, context)))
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
                surface.drawText(QPointF(x, y), token);
            width = Numbers::toInt32(metrics.horizontalAdvance(token));
        } else {
            const QStringList letters = characters(token);
            int advance = 0;
            for (qsizetype j = 0; j < letters.size(); ++j) {
                if (draw)
                    surface.drawText(QPointF(Numbers::toInt32(x + advance + spacing * double(j)), y),
                                     letters[j]);
                advance = Numbers::toInt32(advance + metrics.horizontalAdvance(letters[j]));
            }
            width = Numbers::toInt32(advance + spacing * double(letters.size() - 1));
        }
        if (draw && face.underline && width > 0)
            surface.fillRect(QRect(x, y + 2 * penHeight, width, penHeight), foreColor);
        x = Numbers::clampToInt32(qint64(x) + width);
    }

    surface.setFont(saved);
    return x;
}

void DrawStringWithSpace(QPainter &surface, const QString &line, int x, int y, double spacing,
                         const QString &context)
{
    DrawTaggedStringWithSpace(surface, line, x, y, spacing, true, context);
}

int StringWidthWithSpace(QPainter &surface, const QString &line, double spacing,
                         const QString &context)
{
    return DrawTaggedStringWithSpace(surface, line, 0, 0, spacing, false, context);
}

void DrawPictureHQ(Picture &surface, const Picture &picture, int x, int y)
{
    if (surface.isNull())
        throw NilObjectError();
    surface.drawPicture(picture, x, y);
}

void DrawPictureHQ(Picture &surface, const Picture &picture, int x, int y, int w, int h,
                   int sx, int sy, int sw, int sh)
{
    if (surface.isNull() || picture.isNull())
        throw NilObjectError();
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    const Picture *mask = picture.maskIfAny();
    const QRect target = surface.rect().intersected(QRect(x, y, w, h));
    const QRect source = picture.rect();
    const bool colour = surface.kind() == Picture::Kind::Colour;

    // The source columns of each target column, the same for every row.
    std::vector<Span> columnSpans;
    for (int tx = target.left(); tx <= target.right(); ++tx) {
        const Span cols = spanOf(tx - qint64(x), sw, w, sx);
        columnSpans.push_back({std::max<qint64>(cols.first, 0), std::min<qint64>(cols.end, source.width())});
    }
    if (columnSpans.empty())
        return;
    const qint64 usedFirst = columnSpans.front().first;
    const qint64 usedEnd = columnSpans.back().end;
    if (usedFirst >= usedEnd)
        return;

    // Per target row: the sums of each source column over the row's source
    // rows; then per target pixel the sums over its source columns.
    const bool neutral = isNeutral(picture);
    ColumnSums columns;
    const size_t width = size_t(source.width());
    columns.green.resize(width);
    if (!neutral) {
        columns.red.resize(width);
        columns.blue.resize(width);
    }
    if (mask)
        columns.mask.resize(width);
    const auto clear = [&](std::vector<qint64> &plane) {
        if (!plane.empty())
            std::fill(plane.begin() + usedFirst, plane.begin() + usedEnd, 0);
    };
    const auto sumOver = [](const std::vector<qint64> &plane, const Span &cols) {
        qint64 sum = 0;
        for (qint64 c = cols.first; c < cols.end; ++c)
            sum += plane[size_t(c)];
        return sum;
    };
    for (int ty = target.top(); ty <= target.bottom(); ++ty) {
        const Span rows = spanOf(ty - qint64(y), sh, h, sy);
        const qint64 rowFirst = std::max<qint64>(rows.first, 0);
        const qint64 rowEnd = std::min<qint64>(rows.end, source.height());
        if (rowFirst >= rowEnd)
            continue;
        for (std::vector<qint64> *plane : {&columns.red, &columns.green, &columns.blue, &columns.mask})
            clear(*plane);
        for (qint64 r = rowFirst; r < rowEnd; ++r)
            addRow(picture, mask, int(r), usedFirst, usedEnd, neutral, columns);

        QRgb *colourOut = colour ? surface.colourLine(ty) : nullptr;
        uchar *greyOut = colour ? nullptr : surface.greyLine(ty);
        for (int tx = target.left(); tx <= target.right(); ++tx) {
            const Span cols = columnSpans[size_t(tx - target.left())];
            if (cols.first >= cols.end)
                continue;
            const qint64 n = (cols.end - cols.first) * (rowEnd - rowFirst);
            auto mean = [n](qint64 sum) { return int((sum + n / 2) / n); };
            const int m = mask ? mean(sumOver(columns.mask, cols)) : 0;
            const int g = mean(sumOver(columns.green, cols));
            if (colour) {
                const QRgb old = colourOut[tx];
                const int r = neutral ? g : mean(sumOver(columns.red, cols));
                const int b = neutral ? g : mean(sumOver(columns.blue, cols));
                colourOut[tx] = qRgb(blended(qRed(old), r, m), blended(qGreen(old), g, m),
                                     blended(qBlue(old), b, m));
            } else {
                greyOut[tx] = uchar(blended(greyOut[tx], g, m));
            }
        }
    }
}

} // namespace QuickDrawCalls
