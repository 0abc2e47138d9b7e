#include "import/ConverterTime.h"
#include "timecode/TimeCodeOld.h"

#include <gtest/gtest.h>

TEST(ConverterTime, NormalisedFeetAndFrames)
{
    TimeCodeOld tc(25.0);
    EXPECT_EQ(ConverterTime::normalised(tc, QStringLiteral("10.00.01.12")), QStringLiteral("10:00:01:12"));
    EXPECT_EQ(ConverterTime::normalised(tc, QStringLiteral("25:00:00:00")), QStringLiteral("00:00:00:00"));
    EXPECT_EQ(ConverterTime::fromFeet(tc, QStringLiteral("123.04")), QStringLiteral("00:01:18:22"));
    EXPECT_EQ(ConverterTime::fromFrames(tc, QStringLiteral("1633")), QStringLiteral("00:01:05:08"));
    EXPECT_EQ(ConverterTime::fromFrames(tc, QStringLiteral("-1")), QStringLiteral("00:00:00:00"));
    TimeCodeOld df(29.97);
    EXPECT_EQ(ConverterTime::normalised(df, QStringLiteral("01:00:00:00")), QStringLiteral("01:00:00;00"));
}
