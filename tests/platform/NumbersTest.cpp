/*
 * Checks the integer division, rounding and double-to-integer conversions of Numbers at the inputs
 * where plain C++ is undefined or easily misread. Each test walks a table of inputs and expected
 * results.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Numbers, DivisionTruncatesAndZeroDivisorGivesZero)
{
    struct Case { qint32 a, b, quotient, remainder; };
    // The remainder takes the sign of the dividend: -7 = -3 * 2 - 1. A zero divisor leaves the
    // whole dividend as remainder. The smallest value divided by -1 would be 2147483648, one too
    // many for 32 bits, so it stops at the largest.
    const Case cases[] = {
        {7, 2, 3, 1},   {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1},
        {5, 0, 0, 5},   {-5, 0, 0, -5},  {0, 3, 0, 0},
        {std::numeric_limits<qint32>::min(), -1, std::numeric_limits<qint32>::max(), 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Numbers::div(c.a, c.b), c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ(Numbers::mod(c.a, c.b), c.remainder) << c.a << " % " << c.b;
    }
}

TEST(Numbers, DoubleToInt32TruncatesAndSaturates)
{
    struct Case { double in; qint32 out; };
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.5, 0}, {1e12, std::numeric_limits<qint32>::max()},
        {-1e12, std::numeric_limits<qint32>::min()}, {std::nan(""), 0},
        {INFINITY, std::numeric_limits<qint32>::max()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Numbers::toInt32(c.in), c.out) << c.in;
}

TEST(Numbers, RoundingTakesHalvesAwayFromZero)
{
    struct Case { double in, out; };
    // 2.5 tells this rule from rounding to even, which gives 2, and -2.5 from floor(x + 0.5),
    // which gives -2.
    const Case cases[] = {{0.5, 1}, {1.5, 2}, {2.5, 3}, {-0.5, -1}, {-2.5, -3}, {2.49, 2}};
    for (const Case &c : cases)
        EXPECT_EQ(Numbers::round(c.in), c.out) << c.in;
}

TEST(Numbers, DoubleToInt64TruncatesAndSaturates)
{
    struct Case { double in; qint64 out; };
    // 4e12 needs more than 32 bits; 1e19 lies beyond the 64-bit limit of about 9.22e18.
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {4e12, 4000000000000}, {1e19, std::numeric_limits<qint64>::max()},
        {-1e19, std::numeric_limits<qint64>::min()}, {std::nan(""), 0},
        {-INFINITY, std::numeric_limits<qint64>::min()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Numbers::toInt64(c.in), c.out) << c.in;
}
