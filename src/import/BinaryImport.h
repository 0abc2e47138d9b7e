#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What the readers of binary subtitle files share: single bytes read through
// the bounds-checked reader, the markers of bytes they cannot decode, the
// letter key of their accent prefixes and the message for a damaged file.
namespace BinaryImport {

// The byte at position; 0, and `missing` set, when the position is outside the bytes.
quint8 byteAt(const QByteArray &bytes, qsizetype position, bool &missing);
// The count bytes at position; none, and `missing` set, when they are not all there.
QByteArray bytesAt(const QByteArray &bytes, qsizetype position, qsizetype count, bool &missing);

// "<!", the byte in upper-case hexadecimal without leading zeros, ">".
QString marker(quint8 byte);
// The same with the digits of both bytes: 0xE2 0x05 gives "<!E25>".
QString marker(quint8 first, quint8 second);

// The position (0 to 15) of a byte in the letter key "aceinouyACEINOUY"; -1
// when the byte is none of its letters.
int letterKeyIndex(quint8 byte);
// The character of a 16-character accent row at the letter's key position;
// "" when the byte is not in the key.
QString accented(const char16_t *row, quint8 letter);

// The message for a file whose data ends inside a record before any title could be read.
QString damagedMessage(const QString &documentname);
// The message for a file whose data ends inside a record after titles were read.
QString cutShortMessage(const QString &documentname);

} // namespace BinaryImport
