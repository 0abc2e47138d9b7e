#include "platform/PictureRowOps.h"

#include "platform/WideVectors.h"

#include <algorithm>
#include <cstring>

namespace PictureRowOps {

namespace {

// One RGB32 pixel blended channel by channel; the result is opaque.
inline QRgb blendPixel(QRgb old, uchar red, uchar green, uchar blue, uchar mask)
{
    return 0xFF000000u | uint(blend(uchar(qRed(old)), red, mask)) << 16
           | uint(blend(uchar(qGreen(old)), green, mask)) << 8 | blend(uchar(qBlue(old)), blue, mask);
}

// Masks are mostly empty (255: nothing drawn) away from the glyphs, so a
// row goes by chunks and skips those with nothing to draw; within a chunk the
// fixed-length loop vectorises.
constexpr int kChunk = 32;

inline bool nothingToDraw(const uchar *mask)
{
    quint64 all = ~quint64(0);
    for (int k = 0; k < kChunk; k += 8) {
        quint64 eight;
        std::memcpy(&eight, mask + k, sizeof eight);
        all &= eight;
    }
    return all == ~quint64(0);
}

// Calls draw(from, count) for each stretch of the row that may draw.
template <typename Draw>
inline void byChunks(const uchar *mask, int n, Draw draw)
{
    int i = 0;
    for (; i + kChunk <= n; i += kChunk) {
        if (!nothingToDraw(mask + i))
            draw(i, kChunk);
    }
    if (i < n)
        draw(i, n - i);
}

} // namespace

CORANTINE_WIDE_VECTORS
void blendGrey(uchar *out, const uchar *in, const uchar *mask, int n)
{
    byChunks(mask, n, [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            out[i] = blend(out[i], in[i], mask[i]);
    });
}

CORANTINE_WIDE_VECTORS
void blendColour(QRgb *out, const QRgb *in, const uchar *mask, int n)
{
    byChunks(mask, n, [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            out[i] = blendPixel(out[i], uchar(qRed(in[i])), uchar(qGreen(in[i])), uchar(qBlue(in[i])),
                                mask[i]);
    });
}

CORANTINE_WIDE_VECTORS
void blendGreyValue(uchar *out, int value, const uchar *mask, int n)
{
    const uchar source = uchar(value);
    byChunks(mask, n, [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            out[i] = blend(out[i], source, mask[i]);
    });
}

CORANTINE_WIDE_VECTORS
void blendColourValue(QRgb *out, Color colour, const uchar *mask, int n)
{
    const uchar red = uchar(colour.red()), green = uchar(colour.green()), blue = uchar(colour.blue());
    byChunks(mask, n, [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            out[i] = blendPixel(out[i], red, green, blue, mask[i]);
    });
}

CORANTINE_WIDE_VECTORS
bool neutral(const QRgb *in, int n)
{
    // 0xFFvvvvvv shifted by one byte is 0x00FFvvvv: the two agree in their
    // low 16 bits exactly when red, green and blue agree.
    uint differences = 0;
    for (int i = 0; i < n; ++i)
        differences |= (in[i] ^ (in[i] >> 8)) & 0xFFFFu;
    return differences == 0;
}

void greyLevels(const QRgb *in, int n, uchar *out)
{
    if (n <= 0)
        return;
    if (neutral(in, n)) {
        for (int i = 0; i < n; ++i)
            out[i] = uchar(qBlue(in[i]));
        return;
    }
    // Qt converts other colours through the sRGB colour space: let it.
    const QImage row(reinterpret_cast<const uchar *>(in), n, 1, QImage::Format_RGB32);
    const QImage grey = row.convertToFormat(QImage::Format_Grayscale8);
    std::copy_n(grey.constScanLine(0), n, out);
}

void colourLevels(const uchar *in, int n, QRgb *out)
{
    for (int i = 0; i < n; ++i)
        out[i] = qRgb(in[i], in[i], in[i]);
}

int greyLevel(Color colour)
{
    const QRgb pixel = 0xFF000000u | colour.value;
    uchar level = 0;
    greyLevels(&pixel, 1, &level);
    return level;
}

} // namespace PictureRowOps
