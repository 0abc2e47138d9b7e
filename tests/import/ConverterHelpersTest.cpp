#include "import/ConverterTime.h"
#include "import/cTitle.h"
#include "timecode/TimeCodeOld.h"

#include <gtest/gtest.h>

TEST(ConverterTime, NormalisedFeetAndFrames)
{
    TimeCodeOld tc(25.0);
    EXPECT_EQ(ConverterTime::normalised(tc, QStringLiteral("10.00.01.12")), QStringLiteral("10:00:01:12"));
    EXPECT_EQ(ConverterTime::normalised(tc, QStringLiteral("25:00:00:00")), QStringLiteral("00:00:00:00"));
    EXPECT_EQ(ConverterTime::fromFeet(tc, QStringLiteral("123.04")), QStringLiteral("00:01:18:22"));
    EXPECT_EQ(ConverterTime::fromFrames(tc, QStringLiteral("1633")), QStringLiteral("00:01:05:08"));
    EXPECT_EQ(ConverterTime::fromFrames(tc, QStringLiteral("-1")), std::nullopt);
    EXPECT_EQ(ConverterTime::fromFeet(tc, QStringLiteral("0003.-5")), std::nullopt);
    TimeCodeOld df(29.97);
    EXPECT_EQ(ConverterTime::normalised(df, QStringLiteral("01:00:00:00")), QStringLiteral("01:00:00;00"));
}

// The one strict reading of a film position or frame count: digits alone,
// the blanks beside them no part of them; anything else is none, and a
// count past any day stays past it.
TEST(ConverterTime, FilmPositionsAreReadStrictly)
{
    const struct {
        const char *text;
        std::optional<qint64> frames, feet; // as a frame count, as feet at 16 a foot
    } cases[] = {
        {"1633", 1633, 26128},
        {" 0123.05\t", std::nullopt, 1973},
        {"12.5", std::nullopt, 242},
        {"123.", std::nullopt, 1968},
        {"1.20", std::nullopt, 36},
        {"0003.123", std::nullopt, std::nullopt},
        {"0003.2147483648", std::nullopt, std::nullopt},
        {"-0000.00", std::nullopt, std::nullopt},
        {"+3", std::nullopt, std::nullopt},
        {"7 5", std::nullopt, std::nullopt},
        {"\uFF17\uFF15", std::nullopt, std::nullopt},
        {".5", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"99999999999999999999", qint64(1) << 40, qint64(1) << 40},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ConverterTime::frameCountOf(text), c.frames) << c.text;
        EXPECT_EQ(ConverterTime::feetOf(text, 16), c.feet) << c.text;
    }
    EXPECT_EQ(ConverterTime::feetAndFramesOf(u"0123", u" 05", 16), 1973);
    EXPECT_EQ(ConverterTime::feetAndFramesOf(u"0123", u"+5", 16), std::nullopt);
    TimeCodeOld tc(25.0);
    EXPECT_EQ(ConverterTime::fromFrames(tc, QStringLiteral("4294967297")), std::nullopt);
    EXPECT_EQ(ConverterTime::fromFeet(tc, QStringLiteral("134999.15")), QStringLiteral("23:59:59:24"));
    EXPECT_EQ(ConverterTime::fromFeet(tc, QStringLiteral("135000.00")), std::nullopt);
    // The dash that parts "in-out": a "-" before digits at the start or
    // after a blank or another "-" is a sign.
    for (const auto &[text, at] : std::initializer_list<std::pair<const char *, qsizetype>>{
             {"0001.00-0002.00", 7}, {"-0001.00-0002.00", 8}, {"0001.00--0002.00", 7}, {"2 -0001.00", -1},
             {"0123.05 - 0125.10", 8}, {"0123.05", -1}}) {
        EXPECT_EQ(ConverterTime::partingDash(QString::fromLatin1(text)), at) << text;
    }
    const QString signedPair = QStringLiteral("-0001.00--0002.00-x");
    EXPECT_EQ(ConverterTime::inAndOut(signedPair), (std::pair<QStringView, QStringView>(u"-0001.00", u"-0002.00")));
    const QString single = QStringLiteral("0123.05");
    EXPECT_EQ(ConverterTime::inAndOut(single), (std::pair<QStringView, QStringView>(u"0123.05", {})));
}

// The one rule of every reader of clock times: a time at or past the end of
// the day's last frame gives no label; one before it the nearest label,
// never past the day's last.
TEST(ConverterTime, TheDaysEndAtEachRate)
{
    const struct {
        double rate;
        const char *seconds;
        double parts, perSecond;
        const char *label; // null: none
    } cases[] = {
        {23.98, "24:01:26", 399, 1000, "23:59:59:23"},
        {23.98, "24:01:26", 400, 1000, nullptr},
        {23.98, "24:01:26", 9, 24, "23:59:59:23"}, // frames of a 24-frame second: 24:01:26.375
        {23.98, "24:01:26", 10, 24, nullptr},
        {24, "23:59:59", 999, 1000, "23:59:59:23"},
        {24, "24:00:00", 0, 1000, nullptr},
        {24, "23:59:59", 24, 24, nullptr},         // frames that run on into the next day
        {25, "23:59:59", 99, 100, "23:59:59:24"},
        {25, "23:59:59", 100, 100, nullptr},
        {25, "99:00:00", 0, 1000, nullptr},
        {25, "00:00:00", -40, 1000, "00:00:00:00"},
        {29.97, "23:59:59", 913, 1000, "23:59:59;29"},
        {29.97, "23:59:59", 914, 1000, nullptr},
        {29.97, "23:59:59", 228, 250, "23:59:59;29"},
        {29.97, "23:59:59", 229, 250, nullptr},
        {29.97, "23:59:59", 91, 100, "23:59:59;29"},
        {29.97, "23:59:59", 92, 100, nullptr},
        {29.97, "23:59:59", 22, 25, "23:59:59;29"}, // 23:59:59.88
        {29.97, "23:59:59", 23, 25, nullptr},
        {30, "23:59:59", 29, 30, "23:59:59:29"},
        {30, "23:59:59", 999, 1000, "23:59:59:29"},
        {30, "24:00:00", 0, 30, nullptr},
    };
    for (const auto &c : cases) {
        TimeCodeOld tc(c.rate);
        const std::optional<QString> label =
            ConverterTime::fromClock(tc, QString::fromLatin1(c.seconds), c.parts, c.perSecond);
        EXPECT_EQ(label, c.label ? std::optional<QString>(QLatin1String(c.label)) : std::nullopt)
            << c.rate << " " << c.seconds << " + " << c.parts << "/" << c.perSecond;
    }
}

// A point the rule gives none for marks the title, its first such time kept.
TEST(ConverterTime, APointPastTheDayMarksTheTitle)
{
    cTitle title;
    EXPECT_EQ(ConverterTime::pointOf(title, QStringLiteral("10:00:00:00"), u"10:00:00,000"),
              QStringLiteral("10:00:00:00"));
    EXPECT_FALSE(title.unreadabletime());
    EXPECT_EQ(ConverterTime::pointOf(title, std::nullopt, u"24:00:00,000"), QString());
    EXPECT_EQ(ConverterTime::pointOf(title, std::nullopt, u"25:00:00,000"), QString());
    EXPECT_EQ(title.unreadabletime(), QStringLiteral("24:00:00,000"));
}
