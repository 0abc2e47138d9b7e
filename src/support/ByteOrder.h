#pragma once

#include <QByteArray>
#include <QtGlobal>

// Multi-byte numbers as bytes, most significant byte first (big-endian) or
// least significant first (little-endian). The one place the program turns
// numbers into ordered bytes and back; ByteReader adds the bounds checks that
// reading foreign bytes needs.
namespace ByteOrder {

enum class Order { BigEndian, LittleEndian };

// Stores the low `count` bytes (1 to 4) of value at `at`.
void put(char *at, quint32 value, int count, Order order);
// The `count` bytes (1 to 4) at `at` as an unsigned number.
quint32 get(const char *at, int count, Order order);

inline void put16(char *at, quint16 value, Order order = Order::BigEndian) { put(at, value, 2, order); }
inline void put32(char *at, quint32 value, Order order = Order::BigEndian) { put(at, value, 4, order); }

// Appends the low `count` bytes (1 to 4) of value.
void append(QByteArray &out, quint32 value, int count, Order order);
inline void append16(QByteArray &out, quint16 value, Order order = Order::BigEndian) { append(out, value, 2, order); }
inline void append32(QByteArray &out, quint32 value, Order order = Order::BigEndian) { append(out, value, 4, order); }

} // namespace ByteOrder
