#pragma once

#include <QByteArray>
#include <QtEndian>

// The older binary document form laid out by hand: big-endian shorts and
// longs, and counted strings.
namespace LegacyDocumentBytes {

inline QByteArray be16(qint32 v)
{
    QByteArray b(2, '\0');
    qToBigEndian(qint16(v), b.data());
    return b;
}

inline QByteArray be32(qint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

inline QByteArray counted(const QByteArray &bytes)
{
    return char(bytes.size()) + bytes;
}

} // namespace LegacyDocumentBytes
