/*
 * Stores numbers, text, booleans and colours in a byte buffer and reads them back from one shared
 * position. The typed writers all end in writeRaw(), which has prepareWrite() make room, copies
 * the bytes and then advances; the typed readers pass checkRead() before they touch the buffer.
 * The data carries no type marks, so reads must follow the order, types and byte order of the
 * writes. The error flag stops writes but not reads, and a successful Resize() clears it.
 */
#include "support/RAMstream.h"

#include "platform/OutOfBoundsError.h"
#include "support/ByteOrder.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr qint64 maxLength = std::numeric_limits<qint32>::max();

// Works on code points, so a surrogate pair gives one byte, not two. U+0141 becomes 0x41:
// characters above 0xFF do not survive a round trip.
QByteArray lowBytes(const QString &text, qint64 maxChars = maxLength)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (uint c : text.toUcs4()) {
        if (bytes.size() >= maxChars)
            break;
        bytes.append(char(c & 0xFF));
    }
    return bytes;
}

} // namespace

RAMstream::RAMstream(qint32 size, qint32 chunk)
{
    chunkP = std::max<qint32>(chunk, 1);
    if (size < 0) {
        chunkP = 0;
        errorP = true;
        return;
    }
    try {
        streamP = QByteArray(size, '\0');
        lengthP = size;
    } catch (const std::bad_alloc &) {
        chunkP = 0;
        errorP = true;
    }
}

// Rounds up to whole chunks, then takes the larger of that and the half-again growth. With a chunk
// of 16 and a 100-byte buffer, size 101 wants 112, but 150 is allocated. The buffer never shrinks,
// and the position is not touched.
void RAMstream::Resize(qint32 size)
{
    if (size < 0) {
        errorP = true;
        return;
    }
    const double step = std::max<qint32>(chunkP, 1);
    const qint64 wanted = qint64(std::ceil(double(size) / step) * step);
    try {
        if (wanted > streamP.size()) {
            // Grows by at least half again, so that byte-by-byte writing stays linear.
            const qint64 grown = std::min<qint64>(maxLength, streamP.size() + streamP.size() / 2);
            const qint64 capacity = std::max(wanted, grown);
            streamP.append(QByteArray(qsizetype(capacity - streamP.size()), '\0'));
        }
    } catch (const std::bad_alloc &) {
        errorP = true;
        return;
    }
    // Clearing the cut-off bytes keeps everything past the length zero, which prepareWrite()
    // relies on when it moves the length without clearing.
    if (size < lengthP)
        std::memset(streamP.data() + size, 0, size_t(lengthP - size));
    lengthP = size;
    errorP = false;
}

bool RAMstream::prepareWrite(qint64 k)
{
    if (errorP)
        return false;
    // Added in 64 bits, so a position near the 32-bit limit cannot wrap before the check below.
    // After a shrink the position may lie past the length: position 8, length 4 and a 2-byte write
    // give length 10, with zeros in bytes 4 to 7.
    const qint64 end = qint64(positionP) + k;
    if (end >= lengthP) {
        if (end > maxLength) {
            errorP = true;
            return false;
        }
        // Within the room already made the bytes past the end are zeros:
        // the length alone moves.
        if (end <= streamP.size())
            lengthP = qint32(end);
        else
            Resize(qint32(end));
    }
    return !errorP;
}

void RAMstream::writeRaw(const char *data, qint64 k)
{
    if (!prepareWrite(k))
        return;
    // The pointer is taken only after prepareWrite(), since growing may move the buffer.
    if (k > 0)
        std::memcpy(streamP.data() + positionP, data, size_t(k));
    positionP += qint32(k);
}

ByteOrder::Order RAMstream::order() const
{
    return littleEndian_ ? ByteOrder::Order::LittleEndian : ByteOrder::Order::BigEndian;
}

void RAMstream::writeNumber(quint32 value, int k)
{
    char bytes[4];
    ByteOrder::put(bytes, value, k, order());
    writeRaw(bytes, k);
}

void RAMstream::Write(const QString &data)
{
    Write(lowBytes(data));
}

void RAMstream::Write(const QByteArray &data)
{
    writeRaw(data.constData(), data.size());
}

void RAMstream::WriteByte(qint32 value) { writeNumber(quint32(value), 1); }
void RAMstream::WriteShort(qint32 value) { writeNumber(quint32(value), 2); }
void RAMstream::WriteLong(qint32 value) { writeNumber(quint32(value), 4); }

void RAMstream::WriteSingle(double value)
{
    const float single = float(value);
    quint32 bits;
    // Copies the bit pattern as an integer, so that the stream's byte order applies to floats too.
    // Narrowing to 32 bits loses precision: 0.1 does not read back as exactly the same double.
    std::memcpy(&bits, &single, 4);
    writeNumber(bits, 4);
}

void RAMstream::WritePString(const QString &text)
{
    WritePString(lowBytes(text, 255));
}

void RAMstream::WritePString(const QByteArray &text)
{
    if (errorP)
        return;
    // The cut keeps the count within its single byte: 300 bytes are stored as the count 255 and
    // the first 255 bytes.
    const QByteArray kept = text.left(255);
    WriteByte(qint32(kept.size()));
    Write(kept);
}

void RAMstream::WriteLongString(const QString &text)
{
    WriteLongString(lowBytes(text));
}

void RAMstream::WriteLongString(const QByteArray &text)
{
    if (errorP)
        return;
    WriteLong(qint32(text.size()));
    Write(text);
}

void RAMstream::WriteBoolean(bool value)
{
    if (errorP)
        return;
    WriteByte(value ? 1 : 0);
}

void RAMstream::WriteColor(Color value)
{
    if (errorP)
        return;
    // Four single bytes, so the layout is the same in either byte order.
    WriteByte(0);
    WriteByte(value.red());
    WriteByte(value.green());
    WriteByte(value.blue());
}

void RAMstream::checkRead(qint64 k) const
{
    // The limit is the logical length, not the buffer size, so spare capacity is never handed out.
    // A count of 0 passes at the very end.
    if (k < 0 || qint64(positionP) + k > lengthP)
        throw OutOfBoundsError("read past the end of the stream");
}

QByteArray RAMstream::Read(qint32 count) const
{
    checkRead(count);
    return QByteArray(streamP.constData() + positionP, count);
}

quint32 RAMstream::readNumber(int k)
{
    checkRead(k);
    const quint32 value = ByteOrder::get(streamP.constData() + positionP, k, order());
    positionP += k;
    return value;
}

qint32 RAMstream::ReadByte() { return qint32(readNumber(1)); }
// The cast through qint16 restores the sign: 0xFFFE reads as -2.
qint32 RAMstream::ReadShort() { return qint16(readNumber(2)); }
qint32 RAMstream::ReadLong() { return qint32(readNumber(4)); }

double RAMstream::ReadSingle()
{
    const quint32 bits = readNumber(4);
    float single;
    std::memcpy(&single, &bits, 4);
    return double(single);
}

bool RAMstream::ReadBoolean()
{
    // Only 1 counts as true; a stored 2 reads as false.
    return ReadByte() == 1;
}

QByteArray RAMstream::readCounted(qint64 n)
{
    checkRead(n);
    QByteArray result(streamP.constData() + positionP, qsizetype(n));
    positionP += qint32(n);
    return result;
}

QByteArray RAMstream::ReadPString()
{
    // ReadByte() has already moved past the count when readCounted() throws, so the start is kept
    // to go back to. At position 4, a count of 10 with 3 bytes left throws with the position at 4
    // again.
    const qint32 start = positionP;
    const qint32 n = ReadByte();
    try {
        return readCounted(n);
    } catch (...) {
        positionP = start;
        throw;
    }
}

QByteArray RAMstream::ReadLongString()
{
    const qint32 start = positionP;
    // The count is signed, so 0xFFFFFFFF arrives as -1 and checkRead() refuses it.
    const qint32 n = ReadLong();
    try {
        return readCounted(n);
    } catch (...) {
        positionP = start;
        throw;
    }
}

Color RAMstream::ReadColor()
{
    // Checking all four bytes first means a short stream throws before the position has moved.
    checkRead(4);
    ReadByte();
    const qint32 red = ReadByte();
    const qint32 green = ReadByte();
    const qint32 blue = ReadByte();
    return Color::rgb(red, green, blue);
}

void RAMstream::Position(qint32 pos)
{
    positionP = std::clamp(pos, qint32(0), lengthP);
}

QByteArray RAMstream::ReadAll() const
{
    return QByteArray(streamP.constData(), lengthP);
}

QString RAMstream::About() const
{
    return QStringLiteral("RAMstream: a growable in-memory byte stream with typed reads and writes.");
}

QString RAMstream::Version() const
{
    return QStringLiteral("1.2");
}

QString RAMstream::Methods() const
{
    static const char *const lines[] = {
        "About() As String",
        "Constructor(size As Integer)",
        "Constructor(size As Integer, chunk As Integer)",
        "EOF() As Boolean",
        "Error() As Boolean",
        "Length() As Integer",
        "Methods() As String",
        "Position() As Integer",
        "Position(pos As Integer)",
        "Properties() As String",
        "Read(count As Integer) As String",
        "ReadAll() As String",
        "ReadBoolean() As Boolean",
        "ReadByte() As Integer",
        "ReadColor() As Color",
        "ReadLong() As Integer",
        "ReadLongString() As String",
        "ReadPString() As String",
        "ReadShort() As Integer",
        "ReadSingle() As Double",
        "Resize(size As Integer)",
        "Version() As String",
        "Write(data As String)",
        "WriteBoolean(value As Boolean)",
        "WriteByte(value As Integer)",
        "WriteColor(value As Color)",
        "WriteLong(value As Integer)",
        "WriteLongString(text As String)",
        "WritePString(text As String)",
        "WriteShort(value As Integer)",
        "WriteSingle(value As Double)",
    };
    QString text;
    // Every entry ends in a carriage return, the last one included.
    for (const char *line : lines)
        text += QLatin1String(line) + QLatin1Char('\r');
    return text;
}

QString RAMstream::Properties() const
{
    return QString();
}
