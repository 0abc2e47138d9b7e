#include "pictures/PNGEncoder.h"

#include "pictures/RunDeflate.h"
#include "support/ByteOrder.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace PNGEncoder {

namespace {

// A chunk holds at most 2^31 - 1 bytes; the image data may take several.
constexpr qsizetype maxChunk = 1 << 30;

void appendChunk(QByteArray &out, const char *type, const char *data, qsizetype size)
{
    ByteOrder::append32(out, quint32(size));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data, size);
    const auto *checked = reinterpret_cast<const Bytef *>(out.constData() + typeAt);
    ByteOrder::append32(out, quint32(crc32(0, checked, uInt(size + 4))));
}

void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendChunk(out, type, data.constData(), data.size());
}

// The rows as PNG's filter stage makes them with filter 0 (none), a zero
// byte, then red, green and blue of each pixel, or the grey levels, deflated
// as they are made. Most rows of a title's frame are one grey (black): each
// is fed as a run, never written out.
QByteArray deflatedRows(const QImage &picture, bool grey)
{
    const int width = picture.width();
    const qsizetype rowBytes = 1 + qsizetype(width) * (grey ? 1 : 3);
    RunDeflate deflate(rowBytes * picture.height());
    std::vector<uchar> row(grey ? 0 : size_t(rowBytes - 1));
    for (int y = 0; y < picture.height(); ++y) {
        deflate.addRun(0, 1);
        if (grey) {
            deflate.add(picture.constScanLine(y), width);
            continue;
        }
        const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uint differences = (in[0] ^ (in[0] >> 8)) & 0xFFFFu;
        for (int x = 1; x < width; ++x)
            differences |= (in[x] ^ in[0]) & 0xFFFFFFu;
        if (differences == 0) {
            deflate.addRun(uchar(qRed(in[0])), rowBytes - 1);
            continue;
        }
        uchar *out = row.data();
        for (int x = 0; x < width; ++x) {
            out[3 * x] = uchar(qRed(in[x]));
            out[3 * x + 1] = uchar(qGreen(in[x]));
            out[3 * x + 2] = uchar(qBlue(in[x]));
        }
        deflate.add(out, rowBytes - 1);
    }
    return deflate.finish();
}

} // namespace

QByteArray encode(const QImage &picture)
{
    const bool grey = picture.format() == QImage::Format_Grayscale8;
    if (picture.isNull() || (!grey && picture.format() != QImage::Format_RGB32))
        return {};

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    ByteOrder::append32(header, quint32(picture.width()));
    ByteOrder::append32(header, quint32(picture.height()));
    header.append(char(8));            // bits per sample
    header.append(char(grey ? 0 : 2)); // grey or RGB
    header.append(3, '\0');            // deflate, adaptive filters, no interlace
    appendChunk(out, "IHDR", header);
    if (picture.dotsPerMeterX() > 0 || picture.dotsPerMeterY() > 0) {
        QByteArray resolution;
        ByteOrder::append32(resolution, quint32(std::max(0, picture.dotsPerMeterX())));
        ByteOrder::append32(resolution, quint32(std::max(0, picture.dotsPerMeterY())));
        resolution.append(char(1)); // per metre
        appendChunk(out, "pHYs", resolution);
    }
    const QByteArray data = deflatedRows(picture, grey);
    for (qsizetype at = 0; at < data.size(); at += maxChunk)
        appendChunk(out, "IDAT", data.constData() + at, std::min(maxChunk, data.size() - at));
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace PNGEncoder
