/*
 * Writes one picture to the path in f as TIFF, PICT, run-length BMP or PNG. The TIFF, PICT and BMP
 * writers hand PictureFile::save a body that writes a header, then one chunk per row, and at the
 * end seeks back to fill in sizes and offsets known only after the rows. That body returns false
 * only when the cancel token is found set before a row; a failed write ends it early with true.
 * PNG data is encoded whole before the file is opened. The crop edges, defaultwhite and
 * compression are members read while rows are built, so they must be set before a save and left
 * alone during it.
 */
#include "pictures/TIFFExport.h"

#include "pictures/ByteWriter.h"
#include "pictures/ImageTransformations.h"
#include "pictures/PNGEncoder.h"
#include "pictures/PictureFile.h"
#include "pictures/PictureRows.h"
#include "platform/CancelToken.h"
#include "platform/Picture.h"
#include "support/ByteOrder.h"
#include "platform/Labels.h"

#include <vector>

namespace {

enum TiffType : qint32 { Short = 3, Long = 4, Rational = 5 };

// Serves both as the value of the Compression entry and as the switch that makes SaveAsTIFF encode
// its rows, so the two cannot disagree.
constexpr qint32 PackBits = 32773;
// The directory and the value areas end below this offset: the last area starts at 280 and takes
// at most 8 bytes, for four samples.
constexpr int TiffTables = 288; // StripOffsets, then StripByteCounts

// 72 as a TIFF rational.
constexpr quint32 ResolutionNumerator = 0x48000000;
constexpr quint32 ResolutionDenominator = 0x01000000;

// PICT stores a direct-colour row's byte count in 14 bits.
constexpr int PICTMaxRowBytes = 0x3FFF;

// The four DVD key colours, matched exactly; every other colour is white.
quint8 paletteIndex(QRgb pixel)
{
    // The mask drops the alpha byte, so a transparent black pixel still counts as black. The
    // indexes must stay in step with the palette order in SaveAsBMP8.
    switch (pixel & 0xFFFFFF) {
    case 0x000000: return 1;
    case 0xFF0000: return 2;
    case 0x0000FF: return 3;
    default: return 0;
    }
}

// filePosition is the place in the file where the writer's next byte will land, not the position
// within the chunk.
void padToEven(ByteWriter &out, qint64 filePosition)
{
    if (filePosition % 2 != 0)
        out.writeUInt8(0);
}

} // namespace

TIFFExport::TIFFExport(const QString &path) : f(path) {}

// The crop counts only when all four edges are nonzero; with a zero in one of them no row or
// column is outside.
bool TIFFExport::cropActive() const
{
    return top != 0 && left != 0 && bottom != 0 && right != 0;
}

// Both edges belong to the picture: with left 10 and right 20, columns 9 and 21 are outside, 10
// and 20 are not.
bool TIFFExport::columnOutside(int k) const
{
    return cropActive() && (k < left || k > right);
}

bool TIFFExport::rowOutside(int i) const
{
    return cropActive() && (i < top || i > bottom);
}

// Without a token the save cannot be cancelled.
bool TIFFExport::cancelled() const
{
    return cancel_ && cancel_->isCancelled();
}

// Keeps the low 16 bits of value only.
void TIFFExport::writeushort(ByteWriter &stream, qint32 value)
{
    // Big-endian whatever the writer's order.
    char bytes[2];
    ByteOrder::put16(bytes, quint16(value));
    stream.writeBytes(bytes, 2);
}

// Writes one 12-byte directory entry at position and returns where the next one starts, so calls
// can be chained. The stream is left right behind the entry.
qint32 TIFFExport::writetag(ByteWriter &stream, qint32 position, qint32 tag, qint32 type,
                            qint32 count, qint32 value)
{
    stream.seek(position);
    stream.writeUInt16(quint16(tag));
    stream.writeUInt16(quint16(type));
    stream.writeUInt32(quint32(count));
    // A single short sits at the front of the four-byte value field: 2 is stored as 00 02 00 00.
    // As a 32-bit number it would be 00 00 00 02, and a big-endian reader would take 0. Other
    // entries hold a 32-bit value or the offset of their values.
    if (type == Short && count == 1) {
        writeushort(stream, value);
        stream.writeUInt16(0);
    } else {
        stream.writeUInt32(quint32(value));
    }
    return position + 12;
}

// Writes count copies of one byte as PackBits code without building the row first. For 300 copies,
// two packets of 128 go out, then one for the remaining 44 with the header 257 - 44 = 213.
void TIFFExport::PBWriteBlack(ByteWriter &stream, qint32 count, qint32 value)
{
    if (count <= 0)
        return;
    const quint8 byte = quint8(value);
    for (qint32 n = count / 128; n > 0; --n) {
        // As a signed byte 0x81 is -127, which repeats the next byte 128 times, the longest run a
        // packet can hold.
        stream.writeUInt8(0x81);
        stream.writeUInt8(byte);
    }
    const qint32 rest = count % 128;
    if (rest >= 2) {
        stream.writeUInt8(quint8(257 - rest));
        stream.writeUInt8(byte);
    } else if (rest == 1) {
        // A single byte cannot be a repeat packet, as 257 - 1 does not fit a byte; header 0
        // announces one literal byte.
        stream.writeUInt8(0x00);
        stream.writeUInt8(byte);
    }
}

void TIFFExport::PBWriteBlack(ByteWriter &stream, qint32 count) const
{
    PBWriteBlack(stream, count, defaultwhite ? 255 : 0);
}

void TIFFExport::packbits2(ByteWriter &out, const uchar *in, qint32 count)
{
    QByteArray code;
    // Capacity only: room for one extra byte per 127 of input and one more, so 254 bytes reserve
    // 257.
    code.reserve(qsizetype(count) * 128 / 127 + 1);
    ImageTransformations::appendRunLengthCode(code, in, count);
    out.writeBytes(code);
}

// The first 288 + 8H + 1 bytes: header, directory, value areas and the
// strip tables, which stay zero until the rows are written.
QByteArray TIFFExport::tiffHeader(int width, int height, int samples, qint32 compression)
{
    // Each table has four bytes per row, so with 10 rows the offsets start at 288 and the counts
    // at 328.
    const qint32 offsets = TiffTables;
    const qint32 counts = TiffTables + 4 * height;
    QByteArray header(qsizetype(TiffTables) + 8 * qsizetype(height) + 1, '\0');
    ByteWriter out(header);
    out.writeBytes("MM", 2);
    out.writeUInt16(42);
    out.writeUInt32(8);

    // The directory starts at 8 with its two-byte entry count, which is written last. The entries
    // must stay in ascending tag order, as TIFF asks, and SaveAsTIFF relies on the places of
    // StripOffsets (82) and StripByteCounts (130).
    qint32 at = 10;
    at = writetag(out, at, 254, Long, 1, 0);            // NewSubfileType
    at = writetag(out, at, 256, Long, 1, width);        // ImageWidth
    at = writetag(out, at, 257, Long, 1, height);       // ImageLength
    // Three or four shorts do not fit the entry's value field, so 256 is the offset where they are
    // written below. SampleFormat does the same with 280.
    at = writetag(out, at, 258, Short, samples, 256);   // BitsPerSample
    at = writetag(out, at, 259, Short, 1, compression); // Compression
    at = writetag(out, at, 262, Short, 1, 2);           // PhotometricInterpretation: RGB
    at = writetag(out, at, 273, Long, height, offsets); // StripOffsets
    at = writetag(out, at, 274, Short, 1, 1);           // Orientation: top left
    at = writetag(out, at, 277, Short, 1, samples);     // SamplesPerPixel
    at = writetag(out, at, 278, Short, 1, 1);           // RowsPerStrip
    at = writetag(out, at, 279, Long, height, counts);  // StripByteCounts
    at = writetag(out, at, 282, Rational, 1, 264);      // XResolution
    at = writetag(out, at, 283, Rational, 1, 272);      // YResolution
    at = writetag(out, at, 284, Short, 1, 1);           // PlanarConfiguration: chunky
    at = writetag(out, at, 296, Short, 1, 2);           // ResolutionUnit: inch
    at = writetag(out, at, 339, Short, samples, 280);   // SampleFormat
    if (samples == 4) {
        // ExtraSamples (unassociated alpha) over the twelfth entry ends the
        // directory there; the later entries' bytes stay unreferenced.
        at = writetag(out, 142, 338, Short, 1, 2);
    }
    // Follows the last entry directly: at 202 for three samples, at 154 for four.
    out.writeUInt32(0); // no further directory
    out.seek(8);
    // Derived from where the entries ended: (202 - 10) / 12 = 16 for three samples, (154 - 10) /
    // 12 = 12 for four.
    out.writeUInt16(quint16((at - 10) / 12));

    out.seek(256);
    for (int s = 0; s < samples; ++s)
        out.writeUInt16(8);
    // XResolution points at 264 and YResolution at 272; the two rationals fill the room up to 280
    // exactly.
    out.seek(264);
    for (int r = 0; r < 2; ++r) {
        out.writeUInt32(ResolutionNumerator);
        out.writeUInt32(ResolutionDenominator);
    }
    out.seek(280);
    for (int s = 0; s < samples; ++s)
        out.writeUInt16(1);
    return header;
}

// Writes interleaved samples, so out needs 3 bytes per pixel, or 4 with alpha. Both branches must
// write the same number, or the pixels after a cropped column would shift.
void TIFFExport::fillTIFFRow(const PictureRows &rows, int y, uchar *out) const
{
    const QRgb *colour = rows.colourRow(y);
    const uchar *mask = rows.hasAlpha() ? rows.maskRow(y) : nullptr;
    const uchar outsideColour = defaultwhite ? 255 : 0;
    for (int k = 0; k < rows.width(); ++k) {
        if (columnOutside(k)) {
            *out++ = outsideColour;
            *out++ = outsideColour;
            *out++ = outsideColour;
            if (mask)
                *out++ = 0;
        } else {
            *out++ = uchar(qRed(colour[k]));
            *out++ = uchar(qGreen(colour[k]));
            *out++ = uchar(qBlue(colour[k]));
            // The mask is the inverse of alpha: mask 0 gives opaque 255, mask 255 gives 0. Cropped
            // columns get alpha 0.
            if (mask)
                *out++ = uchar(255 - mask[k]);
        }
    }
}

PictureResult TIFFExport::SaveAsTIFF(const Picture &picture, const Picture &mask)
{
    const PictureRows rows(picture.image(), mask.image());
    const int width = rows.width();
    const int height = rows.height();
    const int samples = rows.hasAlpha() ? 4 : 3;
    const qsizetype rowLength = qsizetype(samples) * width;

    return PictureFile::save(f, [&](PictureFile &file) {
        file.write(tiffHeader(width, height, samples, compression));

        // A filler row that no entry references, then the strips at even offsets.
        QByteArray chunk;
        ByteWriter out(chunk);
        // The header is one byte longer than this, so the filler goes over its last byte. With 10
        // rows the header has 369 bytes and the filler starts at 368.
        const qint64 fillerAt = TiffTables + 8 * qint64(height);
        if (compression == PackBits)
            PBWriteBlack(out, qint32(rowLength));
        else
            out.writeZeros(4 * qsizetype(width));
        padToEven(out, fillerAt + chunk.size());
        file.seek(fillerAt);
        file.write(chunk);

        std::vector<quint32> offsets(static_cast<size_t>(height));
        std::vector<quint32> counts(static_cast<size_t>(height));
        qint64 position = fillerAt + chunk.size();
        QByteArray row(rowLength, '\0');
        for (int i = 0; i < height; ++i) {
            if (cancelled())
                return false;
            fillTIFFRow(rows, i, reinterpret_cast<uchar *>(row.data()));
            // The writer keeps its own position, so emptying the chunk and going back to 0 belong
            // together.
            chunk.clear();
            out.seek(0);
            if (compression == PackBits)
                out.writeBytes(ImageTransformations::RunLengthEncode(row));
            else
                out.writeBytes(row);
            // Each strip starts at an even offset because the one before was padded. The pad byte
            // is part of the strip's count: an uncompressed row of 719 RGB pixels has 2157 bytes
            // and is recorded as 2158.
            padToEven(out, position + chunk.size());
            offsets[size_t(i)] = quint32(position);
            counts[size_t(i)] = quint32(chunk.size());
            if (!file.write(chunk))
                return true;
            position += chunk.size();
        }

        QByteArray tables;
        ByteWriter tableOut(tables);
        for (quint32 offset : offsets)
            tableOut.writeUInt32(offset);
        for (quint32 count : counts)
            tableOut.writeUInt32(count);
        // The tables take exactly the 8 bytes per row left zero in the header and end where the
        // filler begins.
        file.seek(TiffTables);
        file.write(tables);
        if (height == 1) {
            // With one strip the entries hold the offset and the count
            // themselves; pointing them at the table would send readers to
            // the wrong bytes.
            QByteArray entry;
            ByteWriter entryOut(entry);
            entryOut.writeUInt32(offsets[0]);
            // 82 is where tiffHeader puts the StripOffsets entry, and 8 skips its tag, type and
            // count; 130 below is StripByteCounts. An entry added before them would move both.
            file.seek(82 + 8);
            file.write(entry);
            entryOut.seek(0);
            entryOut.writeUInt32(counts[0]);
            file.seek(130 + 8);
            file.write(entry);
        }
        return true;
    }, batch_);
}

// The fields from 514 on fill the 634 bytes exactly. The two bytes at 512 stay zero until
// SaveAsPICT knows the picture's size.
QByteArray TIFFExport::pictHeader(int width, int height, int components)
{
    QByteArray header(634, '\0');
    ByteWriter out(header);
    const auto rect = [&] {
        out.writeUInt16(0);
        out.writeUInt16(0);
        writeushort(out, height);
        writeushort(out, width);
    };
    const auto resolution72 = [&] {
        out.writeUInt16(0x0048);
        out.writeUInt16(0x0000);
    };
    out.seek(514);
    rect();                    // picture frame
    out.writeUInt16(0x0011);   // version opcode
    out.writeUInt16(0x02FF);   // version 2
    out.writeUInt16(0x0C00);   // header opcode
    out.writeUInt16(0xFFFE);   // extended version -2
    out.writeUInt16(0);
    resolution72();
    resolution72();
    rect();                    // source rectangle
    out.writeUInt32(0);
    out.writeUInt16(0x0001);   // clip region
    out.writeUInt16(10);
    rect();
    out.writeUInt16(0x009A);   // direct bits rectangle
    out.writeUInt32(0x000000FF);
    // The high bit marks a pixel map. The row length counts 4 bytes per pixel even without alpha,
    // as the pixel size is 32 bits: a width of 720 gives 2880, stored as 0x8B40.
    writeushort(out, 0x8000 + 4 * width);
    rect();                    // bounds
    out.writeUInt16(0);        // pixel map version
    out.writeUInt16(4);        // pack type: run-length by component
    out.writeUInt32(0);        // pack size
    resolution72();
    resolution72();
    out.writeUInt16(16);       // direct colour
    out.writeUInt16(32);       // pixel size
    writeushort(out, components);
    out.writeUInt16(8);        // component size
    out.writeUInt32(0);        // plane bytes
    out.writeUInt32(0);        // colour table
    out.writeUInt32(0);
    rect();                    // source
    rect();                    // destination
    out.writeUInt16(0);        // transfer mode: copy
    return header;
}

// The row's planes one after the other: alpha (when it takes part), red,
// green, blue. Outside columns are 0 in every plane.
void TIFFExport::fillPICTPlanes(const PictureRows &rows, int y, uchar *out) const
{
    // out needs width bytes per plane. At width 720 with alpha, red starts at 720, green at 1440
    // and blue at 2160; without alpha red starts at 0.
    const int width = rows.width();
    const QRgb *colour = rows.colourRow(y);
    uchar *red = out;
    if (rows.hasAlpha()) {
        const uchar *mask = rows.maskRow(y);
        for (int k = 0; k < width; ++k)
            out[k] = columnOutside(k) ? 0 : uchar(255 - mask[k]);
        red += width;
    }
    uchar *green = red + width;
    uchar *blue = green + width;
    for (int k = 0; k < width; ++k) {
        const bool outside = columnOutside(k);
        red[k] = outside ? 0 : uchar(qRed(colour[k]));
        green[k] = outside ? 0 : uchar(qGreen(colour[k]));
        blue[k] = outside ? 0 : uchar(qBlue(colour[k]));
    }
}

PictureResult TIFFExport::SaveAsPICT(const Picture &picture, const Picture &mask)
{
    const PictureRows rows(picture.image(), mask.image());
    const int width = rows.width();
    const int height = rows.height();
    // Checked before the file is opened. 4095 pixels make 16380 bytes and pass; 4096 make 16384,
    // one more than the limit.
    if (4 * width > PICTMaxRowBytes)
        return PictureResult::failed(pictTooWideMessage());
    const int components = rows.hasAlpha() ? 4 : 3;
    const qint32 rowLength = components * width;

    const auto body = [&](PictureFile &file) {
        file.write(pictHeader(width, height, components));
        // Must equal the length of pictHeader's result; from here on it follows the file's length.
        qint64 position = 634;
        QByteArray planes(rowLength, '\0');
        QByteArray chunk;
        ByteWriter out(chunk);
        for (int k = 0; k < height; ++k) {
            if (cancelled())
                return false;
            chunk.clear();
            out.seek(0);
            out.writeUInt16(0); // the byte count, filled in below
            // A cropped row is one run of zeros across all its planes, so the picture is not read
            // for it.
            if (rowOutside(k)) {
                PBWriteBlack(out, rowLength, 0);
            } else {
                fillPICTPlanes(rows, k, reinterpret_cast<uchar *>(planes.data()));
                packbits2(out, reinterpret_cast<const uchar *>(planes.constData()), rowLength);
            }
            // The end has to be taken before seeking back. The count leaves out its own two bytes:
            // a chunk of 1500 bytes stores 1498.
            const qsizetype end = out.position();
            out.seek(0);
            writeushort(out, qint32(end - 2));
            if (!file.write(chunk))
                return true;
            position += chunk.size();
        }

        chunk.clear();
        out.seek(0);
        // The end opcode must start at an even offset, and the rows before it may add up to an odd
        // length.
        padToEven(out, position);
        out.writeUInt16(0x00FF); // end of picture
        position += chunk.size();
        file.write(chunk);
        chunk.clear();
        out.seek(0);
        // The size runs from offset 512, without the leading zero block, and only its low 16 bits
        // are kept: 70000 is stored as 4464.
        writeushort(out, qint32(position - 512));
        file.seek(512);
        file.write(chunk);
        return true;
    };

    // An old picture that cannot be replaced stays as it is: removed to make
    // room for a second try, it would be lost with the new one when that
    // failed too.
    return PictureFile::save(f, body, batch_);
}

PictureResult TIFFExport::SaveAsBMP8(const Picture &picture)
{
    const PictureRows rows(picture.image(), QImage());
    const int width = rows.width();
    const int height = rows.height();

    return PictureFile::save(f, [&](PictureFile &file) {
        QByteArray chunk;
        // BMP numbers are little-endian, unlike those of the two formats above.
        ByteWriter out(chunk, ByteWriter::Order::LittleEndian);
        out.writeBytes("BM", 2);
        out.writeUInt32(0); // file length, written last
        out.writeUInt16(0);
        out.writeUInt16(0);
        out.writeUInt32(0); // pixel data offset, written last
        out.writeUInt32(40);
        out.writeUInt32(quint32(width));
        out.writeUInt32(quint32(height)); // positive: bottom row first
        out.writeUInt16(1);
        out.writeUInt16(8);
        out.writeUInt32(1); // RLE8
        out.writeUInt32(quint32(width) * quint32(height));
        out.writeUInt32(2835);
        out.writeUInt32(2834);
        out.writeUInt32(255);
        out.writeUInt32(255);
        // White, black, red, blue; as little-endian numbers the bytes are
        // blue, green, red, 0.
        const quint32 palette[4] = {0x00FFFFFF, 0x00000000, 0x00FF0000, 0x000000FF};
        for (quint32 entry : palette)
            out.writeUInt32(entry);
        // Fills the colour table up to 256 entries, so the pixel data starts at 14 + 40 + 1024 =
        // 1078.
        out.writeZeros(4 * (256 - 4));
        const quint32 dataOffset = quint32(chunk.size());
        file.write(chunk);
        qint64 position = chunk.size();

        // The positive height promises the bottom row first, so the rows are walked upwards and
        // row 0 comes last.
        for (int i = height - 1; i >= 0; --i) {
            if (cancelled())
                return false;
            chunk.clear();
            out.seek(0);
            if (rowOutside(i)) {
                // A run holds at most 255 pixels. A cropped row 720 wide becomes two runs of 255
                // and one of 210, all in index 0, white.
                for (int n = width / 255; n > 0; --n) {
                    out.writeUInt8(255);
                    out.writeUInt8(0);
                }
                if (width % 255 != 0) {
                    out.writeUInt8(quint8(width % 255));
                    out.writeUInt8(0);
                }
            } else {
                const QRgb *colour = rows.colourRow(i);
                // Each pixel is a run of its own, so a row takes two bytes per pixel plus the
                // two-byte end mark.
                for (int k = 0; k < width; ++k) {
                    out.writeUInt8(1);
                    out.writeUInt8(paletteIndex(colour[k]));
                }
            }
            // A zero count introduces an escape code; the next byte says which.
            out.writeUInt8(0);
            out.writeUInt8(i == 0 ? 1 : 0); // end of bitmap after the top row, else end of line
            if (!file.write(chunk))
                return true;
            position += chunk.size();
        }

        // position now equals the whole file's length. It goes to offset 2 and the pixel data
        // offset to 10, over the zeros written at the start.
        chunk.clear();
        out.seek(0);
        out.writeUInt32(quint32(position));
        file.seek(2);
        file.write(chunk);
        chunk.clear();
        out.seek(0);
        out.writeUInt32(dataOffset);
        file.seek(10);
        file.write(chunk);
        return true;
    }, batch_);
}

PictureResult TIFFExport::SaveAsPNG(const Picture &picture, const Picture &mask)
{
    Q_UNUSED(mask) // the colour picture alone is written
    const QByteArray data = PNGEncoder::encode(picture.image());
    // Empty data means the encoding failed; returning here keeps save from being called at all.
    if (data.isEmpty())
        return PictureResult::failed(noPNGDataMessage());
    return PictureFile::save(f, [&](PictureFile &file) {
        file.write(data);
        return true;
    }, batch_);
}

QString TIFFExport::pictTooWideMessage()
{
    // The 4095 in the text follows from PICTMaxRowBytes: 16383 / 4, rounded down.
    return Labels::text("picttoowide", "PICT pictures can be at most 4095 pixels wide.");
}

QString TIFFExport::noPNGDataMessage()
{
    return Labels::text("nopngdata", "Could not get PNG Data");
}
