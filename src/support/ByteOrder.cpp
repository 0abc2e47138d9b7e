/*
 * Splits numbers into bytes and joins them again, both through one shift formula, so that get
 * reverses put.
 */
#include "support/ByteOrder.h"

namespace ByteOrder {

namespace {

// Bit position of byte i of a count-byte number.
int shift(int i, int count, Order order)
{
    // For count 4, byte 0 shifts by 0 in little-endian and by 24 in big-endian order.
    return 8 * (order == Order::LittleEndian ? i : count - 1 - i);
}

} // namespace

void put(char *at, quint32 value, int count, Order order)
{
    for (int i = 0; i < count; ++i)
        at[i] = char((value >> shift(i, count, order)) & 0xFF);
}

quint32 get(const char *at, int count, Order order)
{
    quint32 value = 0;
    // Through quint8 first, or a negative char would sign-extend into the higher bytes.
    for (int i = 0; i < count; ++i)
        value |= quint32(quint8(at[i])) << shift(i, count, order);
    return value;
}

void append(QByteArray &out, quint32 value, int count, Order order)
{
    char bytes[4];
    put(bytes, value, count, order);
    out.append(bytes, count);
}

} // namespace ByteOrder
