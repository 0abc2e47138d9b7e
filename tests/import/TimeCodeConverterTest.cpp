#include "ConverterHarness.h"

#include "import/TimeCodeConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(TimeCodeConverter, TheTimecodeLine)
{
    const QString timed = QStringLiteral("/file 0001\r/tc 10:00:01:05 10:00:03:10\rText");
    const QString untimed = QStringLiteral("/file 0001\rText");
    ConverterHarness::expectDumps<TimeCodeConverter>({
        {"a tab", "10:00:01:05\t10:00:03:10\rText", timed},
        {"points read as colons", "10.00.01.05 10.00.03.10\rText", timed},
        {"drop-frame semicolons stay", "10:00:01;05 10:00:03;10\rText", "/file 0001\r/tc 10:00:01;05 10:00:03;10\rText"},
        {"runs of the separator count as one", "  10:00:01:05  10:00:03:10  \rText", timed},
        {"a comma, and a third field", "10:00:01:05,10:00:03:10,ignored\rText", timed},
        {"the second field is -", "10:00:01:05 - 10:00:03:10\rText", untimed},
        {"the first field has no colon", "0001 10:00:01:05 10:00:03:10\rText", untimed},
        {"the out field has no colon", "10:00:01:05 END\rText", untimed},
        {"no separator: all in point", "10:00:01:05\rText", untimed},
        {"# alone is the separator: no fields", "#\rText", untimed},
    });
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
    const QString text = blocks.join(QStringLiteral("\r\r"));
    TimeCodeConverter converter;
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, text, 0), (QList<int>{55, 77, 99}));
    EXPECT_EQ(converter.titlelist.titles.size(), 31);
    ConverterHarness::convertCancellingAt(converter, text, 1);
    EXPECT_EQ(converter.titlelist.titles.size(), 11);
    EXPECT_EQ(converter.edls.size(), 1);
}
