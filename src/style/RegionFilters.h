#pragma once

#include <QString>

class CancelToken;
class QImage;

// Per-pixel filters on grey coverage pictures (black = covered, white =
// empty). Only the green component is read; 32-bit pictures (RGB32, ARGB32)
// and Grayscale8 pictures are accepted. They touch nothing but the picture.
class RegionFilters
{
public:
    // Elliptical mean filter in place: each pixel becomes 255 minus the mean
    // coverage over the ellipse of radii (rx, ry) around it, positions outside
    // the picture counting as empty; the divisor is always the full ellipse
    // count. Radii below 1 act as 1. Returns the message to show when it could
    // not work (the picture is then unchanged), otherwise an empty text.
    // Polls cancel (when given) once a row and stops there, leaving the
    // picture part softened, for a caller that drops it.
    static QString soften(QImage &picture, int rx, int ry, const CancelToken *cancel = nullptr);

    // Number of offsets in the ellipse of radii (rx, ry) (both at least 1).
    static int ellipseCount(int rx, int ry);

    // Turns every pixel black that has a pixel of green 0, or a position
    // outside the picture, within the disc of the radius around it.
    static void EnlargeBlackRegions(QImage &picture, int radius);
};
