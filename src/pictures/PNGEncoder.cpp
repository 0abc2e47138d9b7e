#include "pictures/PNGEncoder.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace PNGEncoder {

namespace {

void append(png_structp png, png_bytep data, png_size_t length)
{
    auto *out = static_cast<QByteArray *>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void flush(png_structp) {}

// The red, green and blue bytes of an RGB32 row.
void toRGB(const QRgb *in, int width, png_bytep out)
{
    for (int x = 0; x < width; ++x) {
        out[3 * x] = png_byte(qRed(in[x]));
        out[3 * x + 1] = png_byte(qGreen(in[x]));
        out[3 * x + 2] = png_byte(qBlue(in[x]));
    }
}

// libpng reports errors by longjmp: this frame holds nothing that needs
// destroying, and the bytes and the row buffer live in the caller's frame.
bool write(png_structp png, png_infop info, const QImage &picture, QByteArray *out, png_bytep row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const bool grey = picture.format() == QImage::Format_Grayscale8;
    png_set_write_fn(png, out, append, flush);
    png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (picture.dotsPerMeterX() > 0 || picture.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(picture.dotsPerMeterX()),
                     png_uint_32(picture.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < picture.height(); ++y) {
        if (grey) {
            png_write_row(png, picture.constScanLine(y));
        } else {
            toRGB(reinterpret_cast<const QRgb *>(picture.constScanLine(y)), picture.width(), row);
            png_write_row(png, row);
        }
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

QByteArray encode(const QImage &picture)
{
    if (picture.isNull()
        || (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_Grayscale8))
        return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    QByteArray out;
    std::vector<png_byte> row(size_t(picture.width()) * 3);
    const bool written = info && write(png, info, picture, &out, row.data());
    png_destroy_write_struct(&png, &info);
    return written ? out : QByteArray();
}

} // namespace PNGEncoder
