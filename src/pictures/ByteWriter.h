#pragma once

#include "support/ByteOrder.h"

#include <QByteArray>
#include <QtGlobal>

// Writes numbers and bytes into a byte buffer at a movable position, in one
// byte order. Writing past the end extends the buffer; writing before it
// overwrites, as a seek-back on a file would.
class ByteWriter {
public:
    using Order = ByteOrder::Order;

    explicit ByteWriter(QByteArray &buffer, Order order = Order::BigEndian);

    qsizetype position() const { return pos_; }
    void seek(qsizetype position) { pos_ = position; }

    void writeUInt8(quint8 value);
    void writeUInt16(quint16 value);
    void writeUInt32(quint32 value);
    void writeBytes(const char *data, qsizetype count);
    void writeBytes(const QByteArray &bytes) { writeBytes(bytes.constData(), bytes.size()); }
    void writeZeros(qsizetype count);

private:
    char *reserve(qsizetype count);

    QByteArray &buffer_;
    Order order_;
    qsizetype pos_ = 0;
};
