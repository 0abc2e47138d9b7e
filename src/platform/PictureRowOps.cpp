#include "platform/PictureRowOps.h"

#include <algorithm>

namespace PictureRowOps {

void blendGrey(uchar *out, const uchar *in, const uchar *mask, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = uchar(blend(out[i], in[i], mask[i]));
}

void blendColour(QRgb *out, const QRgb *in, const uchar *mask, int n)
{
    for (int i = 0; i < n; ++i) {
        const QRgb o = out[i], s = in[i];
        const int m = mask[i];
        out[i] = qRgb(blend(qRed(o), qRed(s), m), blend(qGreen(o), qGreen(s), m),
                      blend(qBlue(o), qBlue(s), m));
    }
}

void blendGreyValue(uchar *out, int value, const uchar *mask, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = uchar(blend(out[i], value, mask[i]));
}

void blendColourValue(QRgb *out, Color colour, const uchar *mask, int n)
{
    const int r = colour.red(), g = colour.green(), b = colour.blue();
    for (int i = 0; i < n; ++i) {
        const QRgb o = out[i];
        const int m = mask[i];
        out[i] = qRgb(blend(qRed(o), r, m), blend(qGreen(o), g, m), blend(qBlue(o), b, m));
    }
}

void greyLevels(const QRgb *in, int n, uchar *out)
{
    bool neutral = true;
    for (int i = 0; i < n; ++i) {
        const QRgb p = in[i];
        neutral &= qRed(p) == qBlue(p) && qGreen(p) == qBlue(p);
        out[i] = uchar(qBlue(p));
    }
    if (neutral || n <= 0)
        return;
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
