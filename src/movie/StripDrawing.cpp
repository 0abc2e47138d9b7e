/*
 * Draws horizontal and vertical lines as filled rectangles.
 */
#include "movie/StripDrawing.h"

#include <QPainter>

#include <algorithm>

void StripDrawing::line(QImage &image, int x0, int y0, int x1, int y1, Color colour, int pen)
{
    // QRect includes its second corner, hence pen - 1. A slanted line would fill its whole
    // bounding box.
    const QRect box(QPoint(std::min(x0, x1), std::min(y0, y1)),
                    QPoint(std::max(x0, x1) + pen - 1, std::max(y0, y1) + pen - 1));
    QPainter painter(&image);
    painter.fillRect(box.intersected(image.rect()), QColor(colour.red(), colour.green(), colour.blue()));
}
