#pragma once

#include <QtGlobal>

// The arithmetic every subsystem relies on. Whole-number division truncates
// toward zero and never faults; doubles become 32-bit integers by dropping
// the fraction and saturating, so foreign input cannot reach undefined
// behaviour.
namespace Numbers {

// a / b truncated toward zero; 0 when b is 0. INT_MIN / -1 saturates.
qint32 div(qint32 a, qint32 b);
qint64 div64(qint64 a, qint64 b);

// Remainder with the sign of the dividend; the dividend itself when b is 0.
qint32 mod(qint32 a, qint32 b);
qint64 mod64(qint64 a, qint64 b);

// Drops the fraction (toward zero) and saturates to the 32-bit range; NaN gives 0.
qint32 toInt32(double value);

// The same into the 64-bit range.
qint64 toInt64(double value);

// Saturates a 64-bit intermediate into the 32-bit range.
qint32 clampToInt32(qint64 value);

// The whole part of a double, toward zero (stays a double).
double trunc(double value);

// Nearest whole number, halves away from zero.
double round(double value);

// round() then toInt32().
qint32 roundToInt32(double value);

} // namespace Numbers
