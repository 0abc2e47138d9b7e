#pragma once

#include "platform/Color.h"

#include <QImage>

// The row loops behind masked drawing, kept to plain loops over bytes and
// pixels so that the compiler vectorises them. Every function gives exactly
// the values of Picture::blend() and of Qt's own format conversions.
namespace PictureRowOps {

// Picture::blend() for values 0 to 255 in 16-bit steps, so that the
// vectoriser handles eight or sixteen at once: the product of the
// difference's magnitude and the opacity fits 16 bits, and
// (x + 1 + (x >> 8)) >> 8 is x / 255 for every x it can reach.
inline uchar blend(uchar oldValue, uchar sourceValue, uchar maskValue)
{
    using u16 = unsigned short;
    const bool up = sourceValue >= oldValue;
    const u16 difference = up ? u16(sourceValue - oldValue) : u16(oldValue - sourceValue);
    const u16 magnitude = u16(difference * u16(255 - maskValue));
    const u16 step = u16((magnitude + 128 + ((magnitude + 127) >> 8)) >> 8);
    return uchar(up ? oldValue + step : oldValue - step);
}

// out[i] = blend(out[i], in[i], mask[i]).
void blendGrey(uchar *out, const uchar *in, const uchar *mask, int n);
// The same per channel of RGB32 pixels; the results are opaque.
void blendColour(QRgb *out, const QRgb *in, const uchar *mask, int n);
// out[i] = blend(out[i], value, mask[i]): one grey value drawn through a mask.
void blendGreyValue(uchar *out, int value, const uchar *mask, int n);
// The same with one colour.
void blendColourValue(QRgb *out, Color colour, const uchar *mask, int n);

// Whether all n RGB32 pixels are neutral: red, green and blue alike.
bool neutral(const QRgb *in, int n);
// The grey levels of n RGB32 pixels as Qt's conversion to Grayscale8 gives
// them: a neutral pixel (red = green = blue) keeps its value, which is what
// that conversion gives, so only rows holding other colours pay for it.
void greyLevels(const QRgb *in, int n, uchar *out);
// Grey levels as RGB32 pixels (v, v, v), as Qt's conversion makes them.
void colourLevels(const uchar *in, int n, QRgb *out);
// The grey level Qt's conversion gives one colour.
int greyLevel(Color colour);

} // namespace PictureRowOps
