/*
 * Works out a title's crop box in two steps: forTitle() widens the text area by a margin, and
 * coveringDrawn() then pushes the sides out to drawn pixels in the box's rows, never inwards.
 */
#include "pictures/CropBox.h"

#include "platform/Numbers.h"
#include "platform/Picture.h"

#include <algorithm>

#include <cstdlib>

CropBox CropBox::forTitle(qint32 top, qint32 bottom, qint32 leftEdge, qint32 rightEdge,
                          qint32 shadowx, qint32 size)
{
    // 64-bit sums: document values must not overflow.
    const qint64 widening = std::llabs(qint64(shadowx)) + qint64(size);
    // Edges 40 and 680 with shadowx -3 and size 24 widen by 27, to 13 and 707.
    return {top, bottom, Numbers::clampToInt32(qint64(leftEdge) - widening),
            Numbers::clampToInt32(qint64(rightEdge) + widening)};
}

CropBox CropBox::coveringDrawn(const Picture &mask) const
{
    CropBox box = *this;
    if (mask.isNull())
        return box;
    const int width = mask.width();
    const int first = std::max(0, top);
    const int last = std::min(mask.height() - 1, bottom);
    const auto drawn = [&mask](int x, int y) { return mask.pixel(x, y).green() != 255; };
    for (int y = first; y <= last; ++y) {
        // The bound is the side found so far, so each later row is searched only outside it.
        for (int x = 0; x < std::min(box.left, width); ++x) {
            if (drawn(x, y)) {
                box.left = x;
                break;
            }
        }
        for (int x = width - 1; x > std::max(box.right, -1); --x) {
            if (drawn(x, y)) {
                box.right = x;
                break;
            }
        }
    }
    return box;
}
