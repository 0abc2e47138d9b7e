#pragma once

#include <QString>

// Hexadecimal text of whole numbers, upper-case digits. Negative values are
// written as their 32-bit two's complement.
namespace Hexformat {

// The value's digits without leading zeros ("1AB", "0").
QString hex(qint32 value);

// Exactly `digits` characters: zero-padded on the left, or cut to the
// low-order digits (hexformat(427, 2) is "AB"); "" for no digits.
QString hexformat(qint32 value, qint32 digits);

// The digits with one "0" in front when the value is 15 or less, so every
// byte value gives two digits. (The RTF writer's Hex2.)
QString Hex2(qint32 value);

} // namespace Hexformat
