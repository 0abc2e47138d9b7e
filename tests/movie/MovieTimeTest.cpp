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
    TimeCode title = time.zero();
    title.SetText(QStringLiteral("01:00:10:00"));
    EXPECT_DOUBLE_EQ(time.toMovie(title), 10.0);
    EXPECT_EQ(title.GetText(), QStringLiteral("01:00:10:00")); // the argument is left alone
}

// A time reads as the frame on screen then: the last that began, within a
// quarter of a frame.
TEST(MovieTime, ATimeIsTheFrameShownThen)
{
    const struct {
        const char *rate;
        double seconds;
        const char *shown;
    } cases[] = {
        {"25", 0.2 + 0.02, "00:00:00:05"},         // a title's point, half a frame in
        {"25", 10.01, "00:00:10:00"},              // a synced title, 0.01 s in
        {"25", 2.02999, "00:00:02:00"},            // within its first three quarters
        {"25", 2.0301, "00:00:02:01"},             // the last quarter reads as the next
        {"29.97 NDF", 0.033, "00:00:00:01"},       // frame 1 at 33.37 ms, its time cut to the ms
        {"59.94", 5 * 1001.0 / 60000 + 0.01, "00:00:00;05"}, // 0.01 s is 0.6 of a frame
        {"24", 0.0, "00:00:00:00"},
    };
    for (const auto &c : cases) {
        const MovieTime time(zeroAt(c.rate), QString());
        EXPECT_EQ(time.toDocument(c.seconds).GetText(), QString::fromLatin1(c.shown)) << c.rate << " " << c.seconds;
    }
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
