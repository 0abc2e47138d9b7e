#pragma once

#include <QByteArray>
#include <QString>

// Two decoders of 8-bit subtitle text that any converter may call.
namespace CodePageDecoders {

// ISO/IEC 6937 Latin with floating accents (an accent byte 0xC1-0xCF before
// its letter), code page 850 for the bytes it leaves open.
QString latinFloating(const QByteArray &bytes);
// DOS Latin 2 (code page 852); a byte without a character gives "<XX>".
QString latin852(const QByteArray &bytes);

// The tables behind them, for their tests.
// The single-byte entries of latinFloating: null where code page 850 decides.
const char16_t *latinFloatingSingle(uchar byte);
// The character of a byte 0x80-0xFF in latin852; 0 for none.
char16_t latin852High(uchar byte);

} // namespace CodePageDecoders
