#include "platform/Picture.h"

#include "platform/NilObjectError.h"
#include "platform/PictureMemory.h"
#include "platform/PictureRowOps.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QImage::Format formatOf(Picture::Kind kind)
{
    return kind == Picture::Kind::Colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8;
}

// One row of drawing; no mask is opaque.
void drawColourRow(QRgb *out, const QRgb *in, const uchar *mask, int n)
{
    if (mask) {
        PictureRowOps::blendColour(out, in, mask, n);
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = in[i] | 0xFF000000u;
}

void drawGreyRow(uchar *out, const uchar *in, const uchar *mask, int n)
{
    if (mask)
        PictureRowOps::blendGrey(out, in, mask, n);
    else
        std::memcpy(out, in, size_t(n));
}

// Whether drawRows can draw source into target: both in their own formats,
// and a mask, if any, of the source's size. Drawing a picture into itself
// reads what it writes, so that goes the general way, from copies.
bool drawsRowByRow(const Picture &target, const Picture &source)
{
    if (&source == &target || target.image().format() != formatOf(target.kind())
        || source.image().format() != formatOf(source.kind()))
        return false;
    const Picture *mask = source.maskIfAny();
    return !mask || (mask->image().format() == QImage::Format_Grayscale8
                     && mask->size() == source.size());
}

// Unscaled drawing straight from the source's rows: the part from of source
// goes to to in target, through the source's mask.
void drawRows(Picture &target, const Picture &source, const QRect &from, QPoint to)
{
    using Kind = Picture::Kind;
    const QRect area = QRect(to, from.size()).intersected(target.rect());
    if (area.isEmpty())
        return;
    const int n = area.width();
    const int sx = from.left() + area.left() - to.x();
    const Picture *mask = source.maskIfAny();
    // A source of the other kind is converted one row at a time.
    std::vector<uchar> greyRow(source.kind() == target.kind() ? 0 : size_t(n));
    std::vector<QRgb> colourRow(greyRow.size());

    for (int row = area.top(); row <= area.bottom(); ++row) {
        const int sy = from.top() + row - to.y();
        const uchar *maskRow = mask ? mask->greyLine(sy) + sx : nullptr;
        if (target.kind() == Kind::Colour) {
            const QRgb *in = colourRow.data();
            if (source.kind() == Kind::Colour)
                in = source.colourLine(sy) + sx;
            else
                PictureRowOps::colourLevels(source.greyLine(sy) + sx, n, colourRow.data());
            drawColourRow(target.colourLine(row) + area.left(), in, maskRow, n);
        } else {
            const uchar *in = greyRow.data();
            if (source.kind() == Kind::Grey)
                in = source.greyLine(sy) + sx;
            else
                PictureRowOps::greyLevels(source.colourLine(sy) + sx, n, greyRow.data());
            drawGreyRow(target.greyLine(row) + area.left(), in, maskRow, n);
        }
    }
}

} // namespace

Picture::Picture(int width, int height, Kind kind)
    : image_(PictureMemory::image(width, height, formatOf(kind))), kind_(kind)
{
    // Pixel values, not colours: filling a grey image with a colour opens a painter.
    if (!image_.isNull())
        image_.fill(kind == Kind::Colour ? 0xFFFFFFFFu : 0u);
}

Picture Picture::of(const QImage &image)
{
    Picture picture;
    if (image.format() == formatOf(Kind::Colour) || image.format() == formatOf(Kind::Grey)) {
        picture.image_ = image;
        picture.kind_ = image.format() == formatOf(Kind::Colour) ? Kind::Colour : Kind::Grey;
    }
    return picture;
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

namespace {

// Whether the 64 bytes from p all have every bit set.
bool whiteChunk(const uchar *p)
{
    quint64 w[8];
    std::memcpy(w, p, sizeof w);
    return ((w[0] & w[1]) & (w[2] & w[3]) & (w[4] & w[5]) & (w[6] & w[7])) == ~quint64(0);
}

// The first of the pixels from begin to end (not included) that is not
// white (every bit set); end when none is. Whole chunks of 64 bytes are
// tested at once.
template <typename Pixel>
int firstNonWhite(const Pixel *row, int begin, int end)
{
    constexpr int chunk = 64 / int(sizeof(Pixel));
    const Pixel white = Pixel(~Pixel(0));
    const uchar *bytes = reinterpret_cast<const uchar *>(row);
    int first = begin;
    while (first + chunk <= end && whiteChunk(bytes + first * sizeof(Pixel)))
        first += chunk;
    while (first < end && row[first] == white)
        ++first;
    return first;
}

// The last of those pixels that is not white; begin - 1 when none is.
template <typename Pixel>
int lastNonWhite(const Pixel *row, int begin, int end)
{
    constexpr int chunk = 64 / int(sizeof(Pixel));
    const Pixel white = Pixel(~Pixel(0));
    const uchar *bytes = reinterpret_cast<const uchar *>(row);
    int last = end - 1;
    while (last + 1 - chunk >= begin && whiteChunk(bytes + (last + 1 - chunk) * sizeof(Pixel)))
        last -= chunk;
    while (last >= begin && row[last] == white)
        --last;
    return last;
}

// The rectangle of the pixels that are not white in part of the rows. Once
// the first and the last row with such a pixel are found, a row between
// them matters only where it passes the columns found so far: the inside of
// the rectangle is never read.
template <typename Pixel, typename Row>
QRect nonWhiteIn(const QRect &part, Row row)
{
    const int begin = part.left(), end = part.right() + 1;
    int top = part.top();
    while (top <= part.bottom() && firstNonWhite<Pixel>(row(top), begin, end) == end)
        ++top;
    if (top > part.bottom())
        return {};
    int bottom = part.bottom();
    while (bottom > top && firstNonWhite<Pixel>(row(bottom), begin, end) == end)
        --bottom;
    int left = std::min(firstNonWhite<Pixel>(row(top), begin, end), firstNonWhite<Pixel>(row(bottom), begin, end));
    int right = std::max(lastNonWhite<Pixel>(row(top), begin, end), lastNonWhite<Pixel>(row(bottom), begin, end));
    for (int y = top + 1; y < bottom; ++y) {
        const Pixel *pixels = row(y);
        left = firstNonWhite<Pixel>(pixels, begin, left);
        right = std::max(right, lastNonWhite<Pixel>(pixels, right + 1, end));
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QRect Picture::nonWhiteRect() const
{
    return nonWhiteRect(rect());
}

QRect Picture::nonWhiteRect(const QRect &part) const
{
    const QRect inside = part.intersected(rect());
    if (inside.isEmpty())
        return {};
    if (kind_ == Kind::Colour)
        return nonWhiteIn<QRgb>(inside, [this](int y) { return colourLine(y); });
    return nonWhiteIn<uchar>(inside, [this](int y) { return greyLine(y); });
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
    if (destRect.size() == from.size() && drawsRowByRow(*this, source)) {
        drawRows(*this, source, from, destRect.topLeft());
        return;
    }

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
    const int n = target.width();
    const int sx0 = target.left() - destRect.left();
    for (int row = target.top(); row <= target.bottom(); ++row) {
        const int sy = row - destRect.top();
        const uchar *maskRow = mask.isNull() ? nullptr : mask.constScanLine(sy) + sx0;
        if (kind_ == Kind::Colour)
            drawColourRow(colourLine(row) + target.left(),
                          reinterpret_cast<const QRgb *>(colour.constScanLine(sy)) + sx0, maskRow, n);
        else
            drawGreyRow(greyLine(row) + target.left(), colour.constScanLine(sy) + sx0, maskRow, n);
    }
}
