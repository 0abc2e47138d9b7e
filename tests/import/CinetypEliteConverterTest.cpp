/*
 * Checks how a Cinetyp Elite list, made of blocks parted by empty lines, turns into titles. The
 * first line of a block gives the number and two times, the lines after it the text. Most cases go
 * through expectDumps as plain text; the italics test also passes a map with one letter for each
 * character of the text. The last test follows the progress values and a cancelled run.
 */
#include "ConverterHarness.h"

#include "import/CinetypEliteConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(CinetypEliteConverter, Lists)
{
    // Plain numbers such as 1 and 2 serve as times because the header's fields reach the /tc line
    // as written. The digits of the first field are joined into the number, so "1.5)" is title 15,
    // and a block without text at the top is still a title if its header is whole.
    ConverterHarness::expectDumps<CinetypEliteConverter>({
        {"empty", "", ""},
        {"one title", "12) 10:00:00:00 10:00:02:10\rHello", "/file 0012\r/tc 10:00:00:00 10:00:02:10\rHello"},
        {"blanks around fields, a fourth ignored", "  7.   10:00:00:00  10:00:02:10 x\rA",
         "/file 0007\r/tc 10:00:00:00 10:00:02:10\rA"},
        {"header numbers", "3: 1 2\rA\r\r1.5) 1 2\rB\r\r1A) 1 2\rC",
         "/file 0003\r/tc 1 2\rA\r\r/file 0015\r/tc 1 2\rB\r\r/file 0001\r/tc 1 2\rC"},
        {"too few fields", "5 10:00:00:00\rA", "A"},
        {"a header alone a title without text, no title without a digit", "1 1 2\r\rHello\rx\r\r2 1 2\rB\r\r3 1\r\r",
         "/file 0001\r/tc 1 2\r\r/file 0002\r/tc 1 2\rB"},
        {"three line ends", "1 1 2\rA\r\r\r2 3 4\rB", "/file 0001\r/tc 1 2\rA\r\r/file 0002\r/tc 3 4\rB"},
        {"one final line end", "1 1 2\rA\r", "/file 0001\r/tc 1 2\rA"},
        {"one final line end after #", "1 1 2\r#A\r", "/file 0001\r/tc 1 2\r<i>A</i>"},
        {"two final line ends", "1 1 2\rA\r\r", "/file 0001\r/tc 1 2\rA"},
        {"# makes the rest of the block italic", "1 1 2\r#Hello\rworld\r\r2 1 2\rplain",
         "/file 0001\r/tc 1 2\r<i>Hello</i>\r<i>world</i>\r\r/file 0002\r/tc 1 2\rplain"},
        {"first underscore a dash, blanks trimmed, the empty line left out", "1 1 2\r a_b_c \r   \rz",
         "/file 0001\r/tc 1 2\ra-b_c\rz"},
        {"a tab parts fields as a blank does", "1\ta b\rA", "/file 0001\rA"},
        {"a number and one label set no point", "1 00:00:04:00\rA", "A"},
    });
}

TEST(CinetypEliteConverter, ItalicsFromTheRtfMap)
{
    // The map runs over the whole text, with headers, line ends and skipped blocks counted. In the
    // first case "1 1 2", the line end and "Hello " are 12 characters of P before the five of
    // "world". If a third line end or a skipped block were not counted, the italics of later
    // titles would slip.
    const struct {
        const char *why;
        QString text;
        QString map;
        QString dump;
    } cases[] = {
        {"one word", "1 1 2\rHello world", QString(12, u'P') + QString(5, u'I'),
         "/file 0001\r/tc 1 2\rHello <i>world</i>"},
        {"a whole line hides its #", "1 1 2\r#x", "PPPPPPII", "/file 0001\r/tc 1 2\r<i>#x</i>"},
        {"a repeat earlier in the block", "1 1 2\r1", "IPPPPPP", "/file 0001\r/tc 1 2\r<i>1</i>"},
        {"after three line ends", "1 1 2\rA\r\r\r2 3 4\rB", QString(16, u'P') + u'I',
         "/file 0001\r/tc 1 2\rA\r\r/file 0002\r/tc 3 4\r<i>B</i>"},
        {"after a skipped block", "x\r\r1 1 2\rok", QString(9, u'P') + QStringLiteral("IP"),
         "/file 0001\r/tc 1 2\r<i>o</i>k"},
    };
    for (const auto &c : cases) {
        CinetypEliteConverter converter;
        Settings settings;
        EXPECT_EQ(ConverterHarness::convert(converter, c.text, settings, c.map), c.dump) << c.why;
    }
}

TEST(CinetypEliteConverter, ProgressAndCancel)
{
    QString list;
    for (int i = 1; i <= 21; ++i)
        list += QStringLiteral("%1 1 2\rT\r\r").arg(i);
    // Drops the two line ends after the last title, so that exactly 21 blocks are left, with
    // indexes 0 to 20.
    list.chop(2);
    CinetypEliteConverter converter;
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, list, 0), (QList<int>{33, 66, 99}));
    CinetypEliteConverter single;
    // The values fit the block's index over the last index: block 10 of 20 is half way, 33 + 33 =
    // 66. With one block the last index is 0, and the report must still be 33.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(single, QStringLiteral("1 1 2\rT"), 0), QList<int>{33});
    CinetypEliteConverter cancelled;
    ConverterHarness::convertCancellingAt(cancelled, list, 2);
    // The second report comes at block 10, whose title is already in the list, so blocks 0 to 10
    // make 11.
    EXPECT_EQ(cancelled.titlelist.titles.size(), 11);
    EXPECT_EQ(cancelled.edls.size(), 1);
}
