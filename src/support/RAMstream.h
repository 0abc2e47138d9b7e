#pragma once

#include "platform/Color.h"
#include "support/ByteOrder.h"

#include <QByteArray>
#include <QString>

// A growable in-memory byte buffer with one read and write position.
//
// Multi-byte values are big-endian unless the stream is switched to
// little-endian. Writes grow the stream when they reach its end; a failed
// growth sets a sticky error flag and every later write does nothing. Reads
// past the logical end (and reads of a negative count, or of a negative
// length found in the data) throw OutOfBoundsError and leave the position
// as it was. `Read` leaves the position alone; every other reader moves it.
//
// `EOF` is spelled `EOF_` here: the C library defines EOF as a macro.
class RAMstream {
public:
    // A stream of `size` zero bytes, position 0, growing in multiples of
    // `chunk` bytes (a chunk below 1 counts as 1). A negative size, or a
    // buffer that cannot be had, gives an empty stream with the error set.
    RAMstream(qint32 size, qint32 chunk);

    // One byte per character: the low eight bits of its code point. Byte
    // strings are stored unchanged.
    void Write(const QString &data);
    void Write(const QByteArray &data);
    qint32 Length() const { return lengthP; }
    // Makes `size` the logical length (bytes beyond the old length are zero).
    void Resize(qint32 size);
    void WriteByte(qint32 value);
    void WriteShort(qint32 value);
    void WriteLong(qint32 value);
    void WriteSingle(double value);
    // A length byte and at most 255 bytes.
    void WritePString(const QString &text);
    void WritePString(const QByteArray &text);
    bool EOF_() const { return positionP >= lengthP; }
    // The `count` bytes at the position; the position does not move.
    QByteArray Read(qint32 count) const;
    qint32 ReadByte();
    qint32 ReadShort();
    qint32 ReadLong();
    double ReadSingle();
    QString About() const;
    QString Version() const;
    QString Methods() const;
    QString Properties() const;
    void WriteBoolean(bool value);
    bool ReadBoolean();
    QByteArray ReadPString();
    // A 4-byte length and the bytes.
    void WriteLongString(const QString &text);
    void WriteLongString(const QByteArray &text);
    QByteArray ReadLongString();
    // Clamped to 0 .. Length().
    void Position(qint32 pos);
    qint32 Position() const { return positionP; }
    // The bytes 0, red, green, blue.
    void WriteColor(Color value);
    Color ReadColor();
    // The whole logical content; the position stays.
    QByteArray ReadAll() const;
    bool Error() const { return errorP; }
    void littleendian(bool value) { littleEndian_ = value; }
    bool littleendian() const { return littleEndian_; }

    qint32 positionP = 0;
    bool errorP = false;

protected:
    QByteArray streamP; // capacity; bytes at and beyond lengthP are zero
    qint32 lengthP = 0;
    qint32 chunkP = 0;

private:
    // Makes room for k bytes at the position; false when nothing may be written.
    bool prepareWrite(qint64 k);
    void writeRaw(const char *data, qint64 k);
    ByteOrder::Order order() const;
    void writeNumber(quint32 value, int k);
    // Throws unless k bytes lie at the position.
    void checkRead(qint64 k) const;
    quint32 readNumber(int k);
    QByteArray readCounted(qint64 n);

    bool littleEndian_ = false;
};
