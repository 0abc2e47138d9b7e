/*
 * Works out the texts for the In, Out and duration labels from two optional marks and the texts
 * the labels show now. A missing mark gives no new text for its own label, and the other label's
 * present text takes its place in the duration.
 */
#include "movie/MarksDisplay.h"

#include <gtest/gtest.h>

namespace {

TimeCode at25(const char *text)
{
    TimeCode timecode = TimeCode::atRate(QStringLiteral("25"));
    timecode.SetText(QString::fromLatin1(text));
    return timecode;
}

TEST(MarksDisplay, BothMarksShowTheirDifference)
{
    const MarksDisplay::Texts texts = MarksDisplay::show(at25("00:00:10:00"), at25("00:00:12:05"),
                                                         QStringLiteral("00:00:00:00"),
                                                         QStringLiteral("00:00:00:00"));
    EXPECT_EQ(texts.in, QStringLiteral("00:00:10:00"));
    EXPECT_EQ(texts.out, QStringLiteral("00:00:12:05"));
    EXPECT_EQ(texts.duration, QStringLiteral("00:00:02:05"));
}

TEST(MarksDisplay, OneMarkIsMeasuredAgainstTheOtherLabel)
{
    // The In label's old text is not a timecode, which shows that only the missing mark's label is
    // read: 15 - 10 = 5 seconds.
    const MarksDisplay::Texts in =
        MarksDisplay::show(at25("00:00:10:00"), std::nullopt, QStringLiteral("x"), QStringLiteral("00:00:15:00"));
    EXPECT_EQ(in.in, QStringLiteral("00:00:10:00"));
    EXPECT_FALSE(in.out);
    EXPECT_EQ(in.duration, QStringLiteral("00:00:05:00"));

    const MarksDisplay::Texts out =
        MarksDisplay::show(std::nullopt, at25("00:00:20:00"), QStringLiteral("00:00:15:00"), QStringLiteral("x"));
    EXPECT_FALSE(out.in);
    EXPECT_EQ(out.duration, QStringLiteral("00:00:05:00"));
}

TEST(MarksDisplay, NoMarksEmptyTheDuration)
{
    const MarksDisplay::Texts texts = MarksDisplay::show(std::nullopt, std::nullopt, QStringLiteral("00:00:01:00"),
                                                         QStringLiteral("00:00:02:00"));
    // With no mark at all the valid label texts are not used for a duration either.
    EXPECT_FALSE(texts.in);
    EXPECT_FALSE(texts.out);
    EXPECT_TRUE(texts.duration.isEmpty());
}

TEST(MarksDisplay, AnOutMarkBeforeTheInMarkWrapsTheDuration)
{
    const MarksDisplay::Texts texts = MarksDisplay::show(at25("00:00:10:00"), at25("00:00:09:00"),
                                                         QString(), QString());
    // 9 - 10 is one second below zero, which wraps round the 24-hour clock to one second before
    // midnight.
    EXPECT_EQ(texts.duration, QStringLiteral("23:59:59:00"));
}

} // namespace
