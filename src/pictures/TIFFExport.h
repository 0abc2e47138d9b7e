#pragma once

#include "platform/FileRef.h"
#include "pictures/PictureResult.h"

#include <QString>

class ByteWriter;
class CancelToken;
class Picture;
class PictureRows;
class SaveBatch;

// Writes one rendered title to one picture file: TIFF (raw or PackBits, RGB
// or RGBA), PICT version 2 (with or without alpha), four-colour RLE8 BMP or
// PNG. The caller constructs it with the file's full path, sets the crop box,
// compression and white default, calls one writer and judges the result.
//
// The crop box is active only when top, left, bottom and right are all
// non-zero; its bounds belong to the inside. A mask takes part only when it
// has the picture's size; alpha is then 255 minus the mask's green.
class TIFFExport {
public:
    explicit TIFFExport(const QString &path);

    FileRef f;
    qint32 top = 0;
    qint32 bottom = 0;
    qint32 right = 0;
    qint32 left = 0;
    qint32 compression = 1; // 1 none, 32773 PackBits; read by the TIFF writer only
    bool defaultwhite = false;

    // Asked once before each picture row; a cancel stops the writer, which
    // then leaves no file behind. The PNG writer writes in one step and never
    // asks. Not owned; may be null.
    void setCancelToken(const CancelToken *token) { cancel_ = token; }
    // The batch the file is saved into, to be replaced when the batch is
    // committed; without one it is saved on its own. Not owned; may be null.
    void setSaveBatch(SaveBatch *batch) { batch_ = batch; }

    // mask may be a null picture. A grey picture may be given as the picture
    // (it is written as grey colours); a colour picture as the mask gives its
    // green components.
    PictureResult SaveAsTIFF(const Picture &picture, const Picture &mask);
    PictureResult SaveAsPICT(const Picture &picture, const Picture &mask);
    PictureResult SaveAsBMP8(const Picture &picture);
    PictureResult SaveAsPNG(const Picture &picture, const Picture &mask);

    // Low 16 bits of value, high byte first, whatever the writer's byte order.
    static void writeushort(ByteWriter &stream, qint32 value);
    // The PackBits code of count bytes all equal to value.
    static void PBWriteBlack(ByteWriter &stream, qint32 count, qint32 value);
    // The same with white (255) when defaultwhite, else black (0).
    void PBWriteBlack(ByteWriter &stream, qint32 count) const;

    static QString pictTooWideMessage();
    static QString noPNGDataMessage();

protected:
    // One 12-byte TIFF directory entry at position; returns the next entry's offset.
    static qint32 writetag(ByteWriter &stream, qint32 position, qint32 tag, qint32 type,
                           qint32 count, qint32 value);
    // Appends the PackBits code of count bytes from in.
    static void packbits2(ByteWriter &out, const uchar *in, qint32 count);

private:
    bool cropActive() const;
    bool columnOutside(int k) const;
    bool rowOutside(int i) const;
    bool cancelled() const;

    static QByteArray tiffHeader(int width, int height, int samples, qint32 compression);
    void fillTIFFRow(const PictureRows &rows, int y, uchar *out) const;
    static QByteArray pictHeader(int width, int height, int components);
    void fillPICTPlanes(const PictureRows &rows, int y, uchar *out) const;

    const CancelToken *cancel_ = nullptr;
    SaveBatch *batch_ = nullptr;
};
