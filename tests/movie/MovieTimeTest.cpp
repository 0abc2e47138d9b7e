#include "movie/MovieTime.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

namespace {

TimeCode zeroAt(const char *rate)
{
    Subtitle style;
    style.framerate = QString::fromLatin1(rate);
    return style.GetTimeCode();
}

TEST(MovieTime, DocumentTimeIsMovieTimePlusTheOffset)
{
    const MovieTime time(zeroAt("25"), QStringLiteral("01:00:00:00"));
    EXPECT_EQ(time.toDocument(2.0).GetText(), QStringLiteral("01:00:02:00"));
    EXPECT_EQ(time.offsetFrames(), 90000);
    // Seconds are rounded to the nearest frame.
    EXPECT_EQ(time.toDocument(2.03).GetText(), QStringLiteral("01:00:02:01"));
    TimeCode title = time.zero();
    title.SetText(QStringLiteral("01:00:10:00"));
    EXPECT_DOUBLE_EQ(time.toMovie(title), 10.0);
    EXPECT_EQ(title.GetText(), QStringLiteral("01:00:10:00")); // the argument is left alone
}

TEST(MovieTime, AnEmptyOrNonNumericOffsetIsZero)
{
    for (const char *text : {"", "none", "00:00:00:00"}) {
        const MovieTime time(zeroAt("25"), QString::fromLatin1(text));
        EXPECT_EQ(time.offsetFrames(), 0) << text;
        EXPECT_EQ(time.toDocument(4.0).GetText(), QStringLiteral("00:00:04:00")) << text;
    }
}

TEST(MovieTime, ATimeBeforeTheOffsetWrapsToTheEndOfTheDay)
{
    const MovieTime time(zeroAt("25"), QStringLiteral("01:00:00:00"));
    EXPECT_DOUBLE_EQ(time.toMovie(time.fromText(QStringLiteral("00:59:59:00"))), 86399.0);
}

TEST(MovieTime, TheRateDecidesSpeedAndLabels)
{
    const MovieTime df(zeroAt("29.97 DF"), QString());
    EXPECT_DOUBLE_EQ(df.speed(), 30000.0 / 1001.0);
    EXPECT_EQ(df.zero().GetText(), QStringLiteral("00:00:00;00"));
    EXPECT_EQ(df.toDocument(60.06).GetText(), QStringLiteral("00:01:00;02"));

    const MovieTime ndf(zeroAt("29.97 NDF"), QString());
    EXPECT_NEAR(ndf.toMovie(ndf.fromText(QStringLiteral("01:00:00:00"))), 3603.6, 1e-9);
}

} // namespace
