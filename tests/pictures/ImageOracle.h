#pragma once

#include "TestFiles.h"

#include "platform/Picture.h"

#include <QByteArray>

#include <QString>

// Independent readers of written pictures (Pillow, libtiff's tools) and the
// sample pictures the writer tests share.
namespace ImageOracle {

struct Decoded {
    bool ok = false;
    QString format; // Pillow's format name: "TIFF", "BMP", "PNG"
    QString mode;   // Pillow's mode of the file: "RGB", "RGBA", "P"
    int width = 0;
    int height = 0;
    QByteArray rgba; // every pixel as R, G, B, A, rows top first
    QString error;
};

// The file as Pillow decodes it.
Decoded pillow(const QString &path);

// tiffdump's listing of the directory.
QString tiffdump(const QString &path);
// True when tiffinfo reads every strip without an error or a warning.
bool tiffinfoDecodesCleanly(const QString &path, QString *diagnostics);

// A picture with runs and varied colours, so PackBits meets both run kinds.
Picture colour(int width, int height);
// A grey-level mask of the same kind.
Picture mask(int width, int height);

// What a reader should see for pixel (x, y) of colour() under mask().
quint8 expectedAlpha(int x, int y);

// Big-endian and little-endian numbers of a byte buffer.
quint16 be16(const QByteArray &bytes, qsizetype at);
quint32 be32(const QByteArray &bytes, qsizetype at);
quint16 le16(const QByteArray &bytes, qsizetype at);
quint32 le32(const QByteArray &bytes, qsizetype at);

using TestFiles::readAll;
QByteArray fromHex(const char *hex);

// Decodes PackBits: for checking rows by their content.
QByteArray unpackBits(const QByteArray &code, bool *wellFormed = nullptr);

} // namespace ImageOracle
