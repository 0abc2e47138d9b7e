#include "pictures/PictureRows.h"

#include "platform/PictureRowOps.h"

namespace {

QImage asRgb32(const QImage &image)
{
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)
        return image;
    // A mask written as a picture of its own. Qt would convert a large one
    // on threads of its global pool, each taking descriptors for its event
    // loop the export has not counted: short of them, the thread ends the
    // process.
    if (format == QImage::Format_Grayscale8) {
        QImage rgb(image.size(), QImage::Format_RGB32);
        if (rgb.isNull())
            return rgb;
        for (int y = 0; y < image.height(); ++y)
            PictureRowOps::colourLevels(image.constScanLine(y), image.width(),
                                        reinterpret_cast<QRgb *>(rgb.scanLine(y)));
        return rgb;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// The green components only: a grey conversion would weigh in red and blue.
QImage greenLevels(const QImage &mask)
{
    if (mask.format() == QImage::Format_Grayscale8)
        return mask;
    const QImage rgb = asRgb32(mask);
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = grey.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = uchar(qGreen(in[x]));
    }
    return grey;
}

} // namespace

PictureRows::PictureRows(const QImage &picture, const QImage &mask) : colour_(asRgb32(picture))
{
    if (!mask.isNull() && mask.size() == picture.size())
        mask_ = greenLevels(mask);
}
