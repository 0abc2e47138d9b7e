#pragma once

#include <QImage>

// Row access to a colour picture and, when it takes part, its mask: the mask
// takes part only when it is given and has exactly the picture's size. Alpha
// is 255 minus the mask's green (a white mask pixel is transparent).
class PictureRows {
public:
    PictureRows(const QImage &picture, const QImage &mask);

    int width() const { return colour_.width(); }
    int height() const { return colour_.height(); }
    bool hasAlpha() const { return !mask_.isNull(); }

    // The row's pixels as 0xAARRGGBB (alpha bits meaningless).
    const QRgb *colourRow(int y) const
    {
        return reinterpret_cast<const QRgb *>(colour_.constScanLine(y));
    }
    // The mask row's green components; only when hasAlpha().
    const uchar *maskRow(int y) const { return mask_.constScanLine(y); }

private:
    QImage colour_;
    QImage mask_; // grey levels; null when the mask does not take part
};
