#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Shift_JIS with code page 932's rows, since Japanese tools write code page
// 932 under its name: ASCII below 0x80 (no yen sign at 0x5C, no overline at
// 0x7E), the half-width katakana at 0xA1-0xDF, JIS X 0208 at Shift_JIS's
// two-byte codes as the system's Shift_JIS reads them (a wave dash at
// 0x8160, not code page 932's full-width tilde), and the rows that
// Shift_JIS leaves undefined and code page 932 fills (0x87, 0xED-0xEE,
// 0xFA-0xFC) as code page 932 reads them. The table is made from the
// system's two converters when it is first used.
namespace ShiftJisTable {

// Whether the system has both converters the table is made from.
bool isAvailable();

// The bytes as text, a fault as U+FFFD counted in replaced: a byte that is
// no character, or a lead byte whose pair is none, after which the next
// byte is read anew, as the system's converter reads a fault. A lead byte
// at the end is held for the next bytes unless they are the last.
QString decode(QByteArrayView bytes, bool last, QByteArray &held, qsizetype &replaced);

// The text as bytes, each character that has none as "?" (and appended to
// unencodable); of two codes of one character, the lower, rows 0xED-0xEE
// (which repeat rows 0xFA-0xFC) last.
QByteArray encode(const QString &text, QList<char32_t> *unencodable);

// Whether the bytes end in a lead byte without its pair.
bool isIncomplete(QByteArrayView bytes);

} // namespace ShiftJisTable
