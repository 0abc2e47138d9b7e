#include "pictures/CropBox.h"

#include "platform/Numbers.h"

#include <cstdlib>

CropBox CropBox::forTitle(qint32 top, qint32 bottom, qint32 leftEdge, qint32 rightEdge,
                          qint32 shadowx, qint32 size)
{
    // 64-bit sums: document values must not overflow.
    const qint64 widening = std::llabs(qint64(shadowx)) + qint64(size);
    return {top, bottom, Numbers::clampToInt32(qint64(leftEdge) - widening),
            Numbers::clampToInt32(qint64(rightEdge) + widening)};
}
