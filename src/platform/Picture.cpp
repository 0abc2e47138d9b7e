#include "platform/Picture.h"

#include "platform/NilObjectError.h"

namespace {

QImage::Format formatOf(Picture::Kind kind)
{
    return kind == Picture::Kind::Colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8;
}

} // namespace

Picture::Picture(int width, int height, Kind kind)
    : image_(width, height, formatOf(kind)), kind_(kind)
{
    if (!image_.isNull())
        image_.fill(kind == Kind::Colour ? Qt::white : Qt::black);
}

Picture::Picture(const Picture &other)
    : image_(other.image_), kind_(other.kind_),
      mask_(other.mask_ ? std::make_unique<Picture>(*other.mask_) : nullptr)
{
}

Picture &Picture::operator=(const Picture &other)
{
    if (this != &other) {
        image_ = other.image_;
        kind_ = other.kind_;
        mask_ = other.mask_ ? std::make_unique<Picture>(*other.mask_) : nullptr;
    }
    return *this;
}

Picture::~Picture() = default;

Picture &Picture::mask()
{
    if (isNull() || kind_ != Kind::Colour)
        throw NilObjectError("picture without a mask");
    if (!mask_)
        mask_ = std::make_unique<Picture>(width(), height(), Kind::Grey);
    return *mask_;
}

Color Picture::pixel(int x, int y) const
{
    if (!image_.valid(x, y))
        return Color();
    if (kind_ == Kind::Grey) {
        const int v = greyLine(y)[x];
        return Color::rgb(v, v, v);
    }
    return Color(colourLine(y)[x]);
}

void Picture::setPixel(int x, int y, Color colour)
{
    if (!image_.valid(x, y))
        return;
    if (kind_ == Kind::Grey)
        greyLine(y)[x] = uchar(colour.green());
    else
        colourLine(y)[x] = 0xFF000000u | colour.value;
}

QRgb *Picture::colourLine(int y)
{
    return reinterpret_cast<QRgb *>(image_.scanLine(y));
}

const QRgb *Picture::colourLine(int y) const
{
    return reinterpret_cast<const QRgb *>(image_.constScanLine(y));
}

uchar *Picture::greyLine(int y)
{
    return image_.scanLine(y);
}

const uchar *Picture::greyLine(int y) const
{
    return image_.constScanLine(y);
}

void Picture::fill(Color colour)
{
    if (kind_ == Kind::Grey)
        image_.fill(uint(colour.green()));
    else
        image_.fill(0xFF000000u | colour.value);
}

int Picture::blend(int oldValue, int sourceValue, int maskValue)
{
    const int product = (sourceValue - oldValue) * (255 - maskValue);
    // Round the quotient to nearest; the sign is handled apart so that both
    // directions round alike.
    const int step = product >= 0 ? (product + 127) / 255 : -((-product + 127) / 255);
    return oldValue + step;
}

void Picture::drawPicture(const Picture &source, int x, int y)
{
    drawPicture(source, QRect(QPoint(x, y), source.size()), source.rect());
}

void Picture::drawPicture(const Picture &source, const QRect &destRect, const QRect &sourceRect)
{
    if (isNull() || source.isNull())
        throw NilObjectError("drawing a null picture");
    const QRect from = sourceRect.intersected(source.rect());
    if (from.isEmpty() || destRect.isEmpty())
        return;

    // The source pixels at their destination size; a null mask is opaque.
    QImage colour = source.image_.copy(from);
    QImage mask = source.mask_ ? source.mask_->image_.copy(from) : QImage();
    if (destRect.size() != from.size()) {
        const auto scale = [&](const QImage &image) {
            return image.scaled(destRect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        colour = scale(colour);
        if (!mask.isNull())
            mask = scale(mask);
    }
    if (colour.format() != image_.format())
        colour = colour.convertToFormat(image_.format());

    const QRect target = destRect.intersected(rect());
    for (int row = target.top(); row <= target.bottom(); ++row) {
        const int sy = row - destRect.top();
        const uchar *maskRow = mask.isNull() ? nullptr : mask.constScanLine(sy);
        const int sx0 = target.left() - destRect.left();
        if (kind_ == Kind::Colour) {
            const QRgb *in = reinterpret_cast<const QRgb *>(colour.constScanLine(sy)) + sx0;
            QRgb *out = colourLine(row) + target.left();
            for (int i = 0; i < target.width(); ++i) {
                if (!maskRow) {
                    out[i] = in[i] | 0xFF000000u;
                    continue;
                }
                const int m = maskRow[sx0 + i];
                out[i] = qRgb(blend(qRed(out[i]), qRed(in[i]), m),
                              blend(qGreen(out[i]), qGreen(in[i]), m),
                              blend(qBlue(out[i]), qBlue(in[i]), m));
            }
        } else {
            const uchar *in = colour.constScanLine(sy) + sx0;
            uchar *out = greyLine(row) + target.left();
            for (int i = 0; i < target.width(); ++i)
                out[i] = maskRow ? uchar(blend(out[i], in[i], maskRow[sx0 + i])) : in[i];
        }
    }
}
