#include "ConverterHarness.h"

#include "import/TimeCodeConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(TimeCodeConverter, TheTimecodeLine)
{
    struct Case { const char *line; const char *start; const char *ende; };
    const Case cases[] = {
        {"10:00:01:05\t10:00:03:10", "10:00:01:05", "10:00:03:10"},
        {"10.00.01.05 10.00.03.10", "10:00:01:05", "10:00:03:10"},
        {"10:00:01;05 10:00:03;10", "10:00:01;05", "10:00:03;10"},
        {"  10:00:01:05  10:00:03:10  ", "10:00:01:05", "10:00:03:10"},
        {"10:00:01:05,10:00:03:10,ignored", "10:00:01:05", "10:00:03:10"},
        {"10:00:01:05 - 10:00:03:10", "", ""},  // the second field is "-"
        {"0001 10:00:01:05 10:00:03:10", "", ""}, // the first field has no ":"
        {"10:00:01:05 END", "", ""},
        {"10:00:01:05", "", ""},                 // no separator: all in point
        {"#", "", ""},                           // "#" is the separator: no fields
    };
    for (const Case &c : cases) {
        TimeCodeConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, QString::fromUtf8(c.line) + QStringLiteral("\rText"), settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.line;
        const cTitle &title = converter.titlelist.titles[0];
        EXPECT_EQ(title.start, QString::fromUtf8(c.start)) << c.line;
        EXPECT_EQ(title.ende, QString::fromUtf8(c.ende)) << c.line;
        EXPECT_EQ(title.lines, QStringList{QStringLiteral("Text")}) << c.line;
        EXPECT_EQ(title.eventnr, 1) << c.line;
    }
}

TEST(TimeCodeConverter, Blocks)
{
    ConverterHarness::expectDumps<TimeCodeConverter>({
        {"a lone text line is taken as the timecode line", "Just text", "/file 0001"},
        {"a text line # ends the title's text", "1:0 2:0\rA\r#\rLost\r\r3:0 4:0\rB",
         "/file 0001\r/tc 1:0 2:0\rA\r\r/file 0002\r/tc 3:0 4:0\rB"},
        {"a first line of a blank and # ends the list", "1:0 2:0\rA\r\r # end\rB\r\r3:0 4:0\rC", "/file 0001\r/tc 1:0 2:0\rA"},
        {"three line ends: the next block has an empty first line", "1:0 2:0\rA\r\r\r3:0 4:0\rB",
         "/file 0001\r/tc 1:0 2:0\rA\r\r/file 0002\r3:0 4:0\rB"},
        {"four line ends: an empty block uses up a number", "1:0 2:0\rA\r\r\r\r3:0 4:0\rB",
         "/file 0001\r/tc 1:0 2:0\rA\r\r/file 0003\r/tc 3:0 4:0\rB"},
        {"text lines unchanged", "1:0 2:0\r  <i>A</i>  \r/comment", "/file 0001\r/tc 1:0 2:0\r  <i>A</i>  \r/comment"},
    });
}

TEST(TimeCodeConverter, ProgressAtBlocks10To30AndCancel)
{
    QStringList blocks;
    for (int i = 0; i <= 30; ++i)
        blocks << QStringLiteral("10:00:00:00 10:00:01:00\rTitle");
    TimeCodeConverter converter;
    Settings settings;
    settings.apply(converter);
    ConverterHarness::CancelAtReport watch(converter, 0);
    converter.Convert(ImportContent::fromText(blocks.join(QStringLiteral("\r\r"))), QString());
    EXPECT_EQ(watch.values, (QList<int>{55, 77, 99}));
    EXPECT_EQ(converter.titlelist.titles.size(), 31);

    ConverterHarness::CancelAtReport cancel(converter, 1);
    converter.Convert(ImportContent::fromText(blocks.join(QStringLiteral("\r\r"))), QString());
    EXPECT_EQ(converter.titlelist.titles.size(), 11);
    EXPECT_EQ(converter.edls.size(), 1);
}
