#pragma once

#include "platform/Color.h"

#include <QImage>

// Straight lines on the movie strips, pixel-exact: a line from (x0, y0) to
// (x1, y1) covers both ends, and a pen of size n widens it n - 1 pixels to
// the right and down. Parts outside the picture are clipped.
class StripDrawing {
public:
    static void line(QImage &image, int x0, int y0, int x1, int y1, Color colour, int pen = 1);
};
