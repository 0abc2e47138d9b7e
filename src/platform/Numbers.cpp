/*
 * Guards whole-number division and narrowing by testing the inputs that C++ leaves undefined
 * before the plain operator or cast runs. The rounding functions use the standard library, and
 * roundToInt32 then saturates through toInt32.
 */
#include "platform/Numbers.h"

#include <cmath>
#include <limits>

namespace Numbers {

namespace {
constexpr qint32 kMin = std::numeric_limits<qint32>::min();
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint64 kMin64 = std::numeric_limits<qint64>::min();
} // namespace

qint32 div(qint32 a, qint32 b)
{
    if (b == 0)
        return 0;
    // The true quotient, 2147483648, is one above kMax, so the division would overflow.
    if (a == kMin && b == -1)
        return kMax;
    return a / b;
}

qint64 div64(qint64 a, qint64 b)
{
    if (b == 0)
        return 0;
    if (a == kMin64 && b == -1)
        return std::numeric_limits<qint64>::max();
    return a / b;
}

qint32 mod(qint32 a, qint32 b)
{
    if (b == 0)
        return a;
    // Any number divides by -1 without remainder; kMin % -1 itself would be undefined, since its
    // quotient overflows.
    if (b == -1)
        return 0;
    return a % b;
}

qint64 mod64(qint64 a, qint64 b)
{
    if (b == 0)
        return a;
    if (b == -1)
        return 0;
    return a % b;
}

qint32 toInt32(double value)
{
    // NaN fails both range comparisons below, so it must be caught before the cast.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return kMax;
    if (value <= -2147483648.0)
        return kMin;
    return static_cast<qint32>(value);
}

qint64 toInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double above the range.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return kMin64;
    return static_cast<qint64>(value);
}

qint32 clampToInt32(qint64 value)
{
    if (value > kMax)
        return kMax;
    if (value < kMin)
        return kMin;
    return static_cast<qint32>(value);
}

double trunc(double value)
{
    return std::trunc(value);
}

double round(double value)
{
    return std::round(value); // std::round rounds halves away from zero
}

// Rounds before the cast drops the fraction: 2.5 becomes 3, -2.5 becomes -3.
qint32 roundToInt32(double value)
{
    return toInt32(std::round(value));
}

} // namespace Numbers
