/*
 * Number and byte writes alike take their room from reserve(), which grows the buffer when needed
 * and moves the position on, so successive writes follow one another from the last seek().
 */
#include "pictures/ByteWriter.h"

#include <cstring>

ByteWriter::ByteWriter(QByteArray &buffer, Order order) : buffer_(buffer), order_(order) {}

char *ByteWriter::reserve(qsizetype count)
{
    if (pos_ + count > buffer_.size())
        buffer_.resize(pos_ + count, '\0');
    // Taken after the resize, which can move the bytes; the pointer is good only until the buffer
    // next grows.
    char *at = buffer_.data() + pos_;
    pos_ += count;
    return at;
}

void ByteWriter::writeUInt8(quint8 value)
{
    *reserve(1) = char(value);
}

void ByteWriter::writeUInt16(quint16 value)
{
    ByteOrder::put16(reserve(2), value, order_);
}

void ByteWriter::writeUInt32(quint32 value)
{
    ByteOrder::put32(reserve(4), value, order_);
}

void ByteWriter::writeBytes(const char *data, qsizetype count)
{
    if (count > 0)
        std::memcpy(reserve(count), data, size_t(count));
}

void ByteWriter::writeZeros(qsizetype count)
{
    if (count > 0)
        std::memset(reserve(count), 0, size_t(count));
}
