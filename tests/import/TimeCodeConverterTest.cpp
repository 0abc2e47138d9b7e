/*
 * Feeds small texts with CR line ends to TimeCodeConverter through ConverterHarness and compares
 * the dumped title list with literal text. Table cases give a name, an input and the expected
 * dump. The skipping and progress tests drive a converter directly, because they also check its
 * messages, progress values, title count and edit lists after the run.
 */
#include "ConverterHarness.h"

#include "import/TimeCodeConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(TimeCodeConverter, TheTimecodeLine)
{
    // The inputs carry no title number, so 0001 comes from the block's place in the file.
    const QString timed = QStringLiteral("/file 0001\r/tc 10:00:01:05 10:00:03:10\rText");
    ConverterHarness::expectDumps<TimeCodeConverter>({
        {"a tab", "10:00:01:05\t10:00:03:10\rText", timed},
        {"points read as colons", "10.00.01.05 10.00.03.10\rText", timed},
        {"drop-frame semicolons stay", "10:00:01;05 10:00:03;10\rText", "/file 0001\r/tc 10:00:01;05 10:00:03;10\rText"},
        {"runs of the separator count as one", "  10:00:01:05  10:00:03:10  \rText", timed},
        {"a comma, and a third field", "10:00:01:05,10:00:03:10,ignored\rText", timed},
    });
}

// A block whose first line holds no two timecodes is skipped and told; the
// next keeps its own number.
TEST(TimeCodeConverter, BlocksWithoutTimecodesAreSkipped)
{
    // The leading pair of CRs closes the block under test; without it these timecodes would be
    // read as more lines of that block.
    const QString next = QStringLiteral("\r\r10:00:05:00 10:00:06:00\rNext");
    const QString read = QStringLiteral("/file 0002\r/tc 10:00:05:00 10:00:06:00\rNext");
    const char *lines[] = {
        "10:00:01:05 - 10:00:03:10\rText", // the separator is the space, so the second field is "-"
        "0001 10:00:01:05 10:00:03:10\rText",
        "10:00:01:05 END\rText",
        "10:00:01:05\rText",                // no separator: all in point
        "#\rText",                          // "#" alone is the separator: no fields
        "Just text",
        "GLIBC_2.2.5 x:1\rbinary",
    };
    for (const char *first : lines) {
        TimeCodeConverter converter;
        Settings settings;
        EXPECT_EQ(ConverterHarness::convert(converter, QString::fromUtf8(first) + next, settings), read) << first;
        // The block is named by its first line.
        const QString named = QString::fromUtf8(first).section(u'\r', 0, 0);
        // Comparing the whole list also fails on a second message, so the good block must add
        // none.
        EXPECT_EQ(converter.messages,
                  QStringList{QStringLiteral("film.txt: 1 block was skipped: its first line holds no in and out "
                                             "timecodes. It is at line 1: \u201c%1\u201d.").arg(named)})
            << first;
    }
}

TEST(TimeCodeConverter, Blocks)
{
    // Short fields show the padding: 1:0 becomes 01:00. Blocks part at pairs of CRs: three in a
    // row leave one over, which is dropped, so B is 0002; four make two pairs with an empty block
    // 2 between them, so B is 0003.
    ConverterHarness::expectDumps<TimeCodeConverter>({
        {"a text line # ends the title's text", "1:0 2:0\rA\r#\rLost\r\r3:0 4:0\rB",
         "/file 0001\r/tc 01:00 02:00\rA\r\r/file 0002\r/tc 03:00 04:00\rB"},
        {"a first line of a blank and # ends the list", "1:0 2:0\rA\r\r # end\rB\r\r3:0 4:0\rC", "/file 0001\r/tc 01:00 02:00\rA"},
        {"more empty lines in a row still separate", "1:0 2:0\rA\r\r\r3:0 4:0\rB",
         "/file 0001\r/tc 01:00 02:00\rA\r\r/file 0002\r/tc 03:00 04:00\rB"},
        {"four line ends: an empty block uses up a number", "1:0 2:0\rA\r\r\r\r3:0 4:0\rB",
         "/file 0001\r/tc 01:00 02:00\rA\r\r/file 0003\r/tc 03:00 04:00\rB"},
        {"text lines unchanged, one beginning with a slash escaped", "1:0 2:0\r  <i>A</i>  \r/comment",
         "/file 0001\r/tc 01:00 02:00\r  <i>A</i>  \r//comment"},
    });
}

TEST(TimeCodeConverter, ProgressAtBlocks10To30AndCancel)
{
    QStringList blocks;
    // Indexes 0 to 30 make 31 blocks, so the last index, the divisor of the progress, is 30.
    for (int i = 0; i <= 30; ++i)
        blocks << QStringLiteral("10:00:00:00 10:00:01:00\rTitle");
    const QString text = blocks.join(QStringLiteral("\r\r"));
    TimeCodeConverter converter;
    // With 0 the run is not cancelled. Block 10 reports 10 x 66 / 30 + 33 = 55, block 20 77 and
    // block 30 99.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, text, 0), (QList<int>{55, 77, 99}));
    EXPECT_EQ(converter.titlelist.titles.size(), 31);
    ConverterHarness::convertCancellingAt(converter, text, 1);
    // Cancelled at the first report, the run keeps blocks 0 to 10. The same converter held 31
    // titles before, so a new run starts its list afresh.
    EXPECT_EQ(converter.titlelist.titles.size(), 11);
    EXPECT_EQ(converter.edls.size(), 1);
}
