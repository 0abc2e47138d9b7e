/*
 * Checks how tab-separated lines become titles: a number in the first field opens one, and an
 * empty first field adds its fourth field to the title before.
 */
#include "ConverterHarness.h"

#include "import/SonicProducerConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(SonicProducerConverter, NumberedLinesAndTheirContinuations)
{
    // Only a truly empty first field marks a continuation; a single blank there already opens
    // title 0. Times that cannot be read, such as "a" and "b", leave the title without a /tc line.
    ConverterHarness::expectDumps<SonicProducerConverter>({
        {"a title and a continuation line", "0001\t00:00:01:00\t00:00:03:00\tHello\r\t\t\tWorld",
         "/file 0001\r/tc 00:00:01:00 00:00:03:00\rHello\rWorld"},
        {"an empty fourth field is an empty text line", "0001\t00:00:01:00\t00:00:03:00\t",
         "/file 0001\r/tc 00:00:01:00 00:00:03:00\r"},
        {"three fields are no line of the list", "0001\t00:00:01:00\t00:00:03:00\r0002\ta\tb\tText", "/file 0002\rText"},
        {"a blank number is title 0", " \t00:00:01:00\t00:00:03:00\tHi", "/file 0000\r/tc 00:00:01:00 00:00:03:00\rHi"},
        {"a continuation before the first title is dropped", "\t\t\tLost\r0003\tin\tout\tKept", "/file 0003\rKept"},
        {"a tab in the text cuts it", "0001\t00:00:01:00\t00:00:03:00\tOne\ttwo", "/file 0001\r/tc 00:00:01:00 00:00:03:00\rOne"},
        {"the continuation's times are not read", "0001\ta\tb\tX\r\tc\td\tY", "/file 0001\rX\rY"},
    });
}

TEST(SonicProducerConverter, CancelKeepsTheTitlesSoFar)
{
    QStringList lines;
    for (int i = 1; i <= 21; ++i)
        lines << QStringLiteral("%1\t00:00:01:00\t00:00:02:00\tTitle").arg(i);
    SonicProducerConverter converter;
    // Reports at lines 0 and 10 of 0 to 20; the cancel comes with the second.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, lines.join(QLatin1Char('\r')), 2), (QList<int>{33, 66}));
    EXPECT_EQ(converter.titlelist.titles.size(), 11);
    EXPECT_EQ(converter.edls.size(), 1);
}
