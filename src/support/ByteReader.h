#pragma once

#include "support/ByteOrder.h"

#include <QByteArray>
#include <QtGlobal>

// Reads numbers and byte runs from foreign bytes at a moving position, every
// read checked against what is there. A read or move past the end, or of a
// negative count, fails: the reader then stays failed, every later read
// yields 0 (or no bytes) and the position no longer moves. Parse first, then
// test failed() once.
//
// The reader keeps its own (shared, not copied) reference to the bytes.
class ByteReader {
public:
    // Reads from `position`; a position outside the bytes fails at once.
    explicit ByteReader(const QByteArray &bytes, qsizetype position = 0);

    qsizetype size() const { return bytes_.size(); }
    qsizetype position() const { return pos_; }
    qsizetype remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    bool failed() const { return failed_; }

    // Whether count bytes lie at the position, without reading them.
    bool has(qsizetype count) const;
    // To an absolute position from 0 to size().
    void seek(qsizetype position);
    void skip(qsizetype count);

    quint8 u8();
    quint16 u16le();
    quint16 u16be();
    qint16 i16le();
    qint16 i16be();
    quint32 u24le();
    quint32 u24be();
    qint32 i32le();
    qint32 i32be();
    // The next count bytes.
    QByteArray bytes(qsizetype count);

private:
    // Checks that count bytes lie at the position and moves past them; false
    // (and failed) when they do not.
    bool take(qsizetype count);
    quint32 number(int count, ByteOrder::Order order);

    QByteArray bytes_;
    qsizetype pos_ = 0;
    bool failed_ = false;
};
