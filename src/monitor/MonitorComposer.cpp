/*
 * Builds the monitor's picture in two stages: a title is composed through its mask over the
 * background into a buffer, and painting later scales that buffer onto the given canvas.
 * Composition also keeps the title and its mask, which lets the same title be composed again over
 * a newer background and lets single layers be shown unscaled around a press point. Painting
 * changes no state and relies on an earlier composition; before one, the view is black and layer
 * drawing reports false.
 */
#include "monitor/MonitorComposer.h"

#include "platform/Numbers.h"

#include <QPainter>

bool MonitorComposer::drawinto(Picture &picture, const Picture &mask)
{
    if (picture.isNull() || mask.isNull() || mask.size() != picture.size())
        return false;
    // The buffer takes the picture's size, so 2K and 4K frames are whole.
    Picture composed(picture.width(), picture.height());
    if (composed.isNull())
        return false; // no room for a buffer: keep showing the last composition
    if (showbackgroundpicture && !bg.isNull()) {
        QPainter painter(&composed.image());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(composed.rect(), bg);
    } else {
        composed.fill(Color());
    }
    picture.mask().image() = mask.image().convertToFormat(QImage::Format_Grayscale8);
    composed.drawPicture(picture, 0, 0);
    // This has to follow the draw: an opaque mask set earlier would make the whole picture cover
    // the background.
    picture.mask().fill(Color());
    buffer_ = composed.image();
    extbuffer = picture;
    extbufferalpha = mask;
    used_ = picture.size();
    return true;
}

bool MonitorComposer::composeAgain()
{
    // The copy's own mask is opaque after the first composition; the mask
    // kept beside it gives the title its shape again.
    Picture title = extbuffer;
    const Picture mask = extbufferalpha;
    return drawinto(title, mask);
}

void MonitorComposer::drawbuffer(QPainter &painter, QSize canvas) const
{
    if (!buffer_.isNull() && !used_.isEmpty()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), canvas), buffer_, QRect(QPoint(0, 0), used_));
        painter.restore();
    } else {
        painter.fillRect(QRect(QPoint(0, 0), canvas), Qt::black);
    }
    if (!savetitle)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is a cosmetic pen, which stays one pixel wide under whatever transform the painter
    // carries.
    painter.setPen(QPen(QColor(255, 255, 255), 0));
    painter.setBrush(Qt::NoBrush);
    for (const QRect &frame : safeTitleFrames(canvas))
        painter.drawRect(frame.adjusted(0, 0, -1, -1)); // the outline stays inside the frame
    painter.restore();
}

bool MonitorComposer::drawLayer(QPainter &painter, QSize canvas, QPoint press, Layer layer) const
{
    if (extbuffer.isNull())
        return false;
    // The offset comes from extbuffer's size for every layer, so switching layers at one press
    // point places them alike.
    const QPoint at = inspectionOffset(press, extbuffer.size(), canvas);
    switch (layer) {
    case Layer::DVD:
        if (dvdbuffer.isNull())
            return false;
        painter.drawImage(at, dvdbuffer.image());
        return true;
    case Layer::Mask:
        if (extbufferalpha.isNull())
            return false;
        painter.drawImage(at, extbufferalpha.image());
        return true;
    case Layer::Colour:
        painter.fillRect(QRect(QPoint(0, 0), canvas), Qt::black);
        painter.drawImage(at, extbuffer.image());
        return true;
    }
    return false;
}

std::array<QRect, 2> MonitorComposer::safeTitleFrames(QSize canvas)
{
    const double w = canvas.width();
    const double h = canvas.height();
    auto frame = [&](double edge, double extent) {
        return QRect(Numbers::roundToInt32(edge * w), Numbers::roundToInt32(edge * h),
                     Numbers::roundToInt32(extent * w), Numbers::roundToInt32(extent * h));
    };
    // On a 400 x 200 canvas the outer frame is 360 x 180 at (20, 10) and the inner one 320 x 160
    // at (40, 20).
    return {frame(0.05, 0.9), frame(0.1, 0.8)};
}

QPoint MonitorComposer::inspectionOffset(QPoint press, QSize picture, QSize canvas)
{
    // A canvas without area shows nothing scaled: the picture stays in place.
    auto offset = [](int at, int pictureSide, int canvasSide) {
        if (canvasSide <= 0)
            return 0;
        // A 1920-wide picture on a 480-wide canvas pressed at 100 gives -100 * (4 - 1) = -300, so
        // picture pixel 400 lies under the press, as in the scaled view.
        return Numbers::roundToInt32(-at * (double(pictureSide) / canvasSide - 1.0));
    };
    return {offset(press.x(), picture.width(), canvas.width()),
            offset(press.y(), picture.height(), canvas.height())};
}
