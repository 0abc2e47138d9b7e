/*
 * Walks a byte array with a position that moves only after a bounds check. Number and byte reads
 * go through take, which either advances or sets the lasting failed state; seek checks its own
 * target.
 */
#include "support/ByteReader.h"

using ByteOrder::Order;

ByteReader::ByteReader(const QByteArray &bytes, qsizetype position) : bytes_(bytes)
{
    // Through seek, so that a bad start sets the failed state.
    seek(position);
}

bool ByteReader::has(qsizetype count) const
{
    // Written so that no sum of a position and a foreign length can overflow.
    return !failed_ && count >= 0 && count <= bytes_.size() - pos_;
}

bool ByteReader::take(qsizetype count)
{
    if (!has(count)) {
        failed_ = true;
        return false;
    }
    pos_ += count;
    return true;
}

void ByteReader::seek(qsizetype position)
{
    if (failed_ || position < 0 || position > bytes_.size()) {
        // The end itself is a valid target: position 4 of 4 bytes passes, 5 fails.
        failed_ = true;
        return;
    }
    pos_ = position;
}

void ByteReader::skip(qsizetype count)
{
    take(count);
}

quint32 ByteReader::number(int count, Order order)
{
    if (!take(count))
        return 0;
    // take has already moved the position, so the number starts count bytes back.
    return ByteOrder::get(bytes_.constData() + pos_ - count, count, order);
}

quint8 ByteReader::u8() { return quint8(number(1, Order::BigEndian)); }
quint16 ByteReader::u16le() { return quint16(number(2, Order::LittleEndian)); }
quint16 ByteReader::u16be() { return quint16(number(2, Order::BigEndian)); }
// The same 16 bits read as signed: FF FF gives 65535, then -1.
qint16 ByteReader::i16le() { return qint16(u16le()); }
qint16 ByteReader::i16be() { return qint16(u16be()); }
quint32 ByteReader::u24le() { return number(3, Order::LittleEndian); }
quint32 ByteReader::u24be() { return number(3, Order::BigEndian); }
qint32 ByteReader::i32le() { return qint32(number(4, Order::LittleEndian)); }
qint32 ByteReader::i32be() { return qint32(number(4, Order::BigEndian)); }

QByteArray ByteReader::bytes(qsizetype count)
{
    if (!take(count))
        return {};
    return bytes_.mid(pos_ - count, count);
}
