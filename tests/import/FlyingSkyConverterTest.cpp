/*
 * Feeds single lines to the converter and reads number, start, end and text lines from the titles
 * it builds. Each case gets a converter of its own, so each title is number 1.
 */
#include "ConverterHarness.h"

#include "import/FlyingSkyConverter.h"

#include <gtest/gtest.h>

// The first two words are the times, blanks beside them no part of them;
// the text follows the blank after them.
TEST(FlyingSkyConverter, TheFirstTwoWordsAreTheTimes)
{
    const struct {
        const char *line;
        // Empty where the word is no usable time, as in "three free words", whose title still gets
        // its text.
        const char *start;
        const char *ende;
        // A double slash parts the text into lines, and blanks beside it stay in them; four
        // slashes hold an empty line between. No text after the second blank gives no line at all,
        // not an empty one.
        QStringList lines;
    } cases[] = {
        {"10:00:01:00 10:00:03:00 Hello//World", "10:00:01:00", "10:00:03:00", {"Hello", "World"}},
        {"10:00:01:00 10:00:03:00 Hello // World", "10:00:01:00", "10:00:03:00", {"Hello ", " World"}},
        {"10:00:01:00 10:00:03:00 Hello////World", "10:00:01:00", "10:00:03:00", {"Hello", "", "World"}},
        {"10:00:01:00  10:00:03:00 Hi", "10:00:01:00", "10:00:03:00", {"Hi"}},
        {" 10:00:01:00 10:00:03:00 Hi", "10:00:01:00", "10:00:03:00", {"Hi"}},
        {"three free words", "", "", {"words"}},
        {"10:00:01:00 10:00:03:00 ", "10:00:01:00", "10:00:03:00", {}},
    };
    // A tab separates as a blank does.
    FlyingSkyConverter tabbed;
    ConverterHarness::Settings tabSettings;
    EXPECT_EQ(ConverterHarness::convert(tabbed, QStringLiteral("10:00:01:00\t10:00:03:00 Hi there"), tabSettings),
              QStringLiteral("/file 0001\r/tc 10:00:01:00 10:00:03:00\rHi there"));
    EXPECT_TRUE(tabbed.messages.isEmpty());
    EXPECT_TRUE(tabbed.unusabletimes.isEmpty());
    for (const auto &c : cases) {
        FlyingSkyConverter converter;
        ConverterHarness::Settings settings;
        ConverterHarness::convert(converter, QString::fromUtf8(c.line), settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.line;
        const cTitle &title = converter.titlelist.titles[0];
        EXPECT_EQ(title.eventnr, 1);
        EXPECT_EQ(title.start, QString::fromUtf8(c.start)) << c.line;
        EXPECT_EQ(title.ende, QString::fromUtf8(c.ende)) << c.line;
        EXPECT_EQ(title.lines, c.lines) << c.line;
    }
}

TEST(FlyingSkyConverter, LinesWithoutTwoBlanksAreNotCounted)
{
    FlyingSkyConverter converter;
    ConverterHarness::Settings settings;
    // The first line has only one blank and gives no title; with a blank at its end it would, as
    // in the last case above. The counter follows titles, not lines: "d e f" on the fourth line is
    // number 2.
    ConverterHarness::convert(converter, QStringLiteral("10:00:01:00 10:00:03:00\n\na b c\nd e f"), settings);
    ASSERT_EQ(converter.titlelist.titles.size(), 2);
    EXPECT_EQ(converter.titlelist.titles[1].eventnr, 2);
}
