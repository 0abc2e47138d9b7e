/*
 * Feeds MTLConverter short lists written in the code and compares the result with a title-list
 * dump. Lines end in \r in both input and dump, so \r\r stands for an empty line. The number's
 * suffix is checked on its own first, then whole lists row by row, and last a long list that
 * reports progress and can be stopped on the way.
 */
#include "ConverterHarness.h"

#include "import/MTLConverter.h"

#include <gtest/gtest.h>

// The suffix is what follows the leading digits, not just the last letters: 12a3 gives a3, and
// a12, which has no leading digit, comes back whole. A blank counts as suffix too.
TEST(MTLConverter, GetSuffix)
{
    MTLConverter converter;
    const struct {
        const char *number, *suffix;
    } cases[] = {{"12a", "a"}, {"12a3", "a3"}, {"a12", "a12"}, {"0012", ""}, {"", ""}, {"7 ", " "}};
    for (const auto &c : cases)
        EXPECT_EQ(converter.GetSuffix(QLatin1String(c.number)), QLatin1String(c.suffix)) << c.number;
}

TEST(MTLConverter, Lists)
{
    // Each row holds a name, the list and its dump. The header "5 a b" has three fields but no
    // readable times, so the title keeps its number and text and gets no /tc line; most rows use
    // it to stay short.
    ConverterHarness::expectDumps<MTLConverter>({
        {"empty", "", ""},
        {"number with a suffix", "12a 10:00:01:00 10:00:03:12\rHello", "/file 0012a\r/tc 10:00:01:00 10:00:03:12\rHello"},
        {"leading zeros", "0012 10:00:01:00 10:00:03:12\rHello", "/file 0012\r/tc 10:00:01:00 10:00:03:12\rHello"},
        {"tabs and runs of blanks", "5\t\t10:00:01:00  \t 10:00:03:12 extra\rA", "/file 0005\r/tc 10:00:01:00 10:00:03:12\rA"},
        {"two fields", "5 10:00:01:00\rA", "/file 0005\rA"},
        {"blanks before the number", " \t 5 10:00:01:00 10:00:03:12\rA", "/file 0005\r/tc 10:00:01:00 10:00:03:12\rA"},
        {"header, empty line, text", "5 a b\r\rText\rmore", "/file 0005\rText\rmore"},
        {"italics", "5 a b\r<word> x > <i>", "/file 0005\r<i>word</i> x </i> <i>i</i>"},
        {"a leading line end before empty lines", "\r5 a b\rA\r\r\r\r6 c d\rB",
         "/file 0005\rA\r\r/file 0006\rB"},
        {"a leading line end and no empty line", "\r5 a b\rA", "/file 0000\r5 a b\rA"},
        // A line of blanks ends a block where an empty line stands between
        // titles: before the next title's header, an empty line or the end.
        {"a one-blank line before a header ends the block", "5 a b\rA\r \r6 00:00:05:00 00:00:06:00\rB",
         "/file 0005\rA\r\r/file 0006\r/tc 00:00:05:00 00:00:06:00\rB"},
        {"lines of blanks and tabs before a header end the block",
         "5 a b\rA\r \t \r   \r6\t--:--:--:--\t00:00:06:00\rB", "/file 0005\rA\r\r/file 0006\rB"},
        {"a one-blank line beside an empty one", "5 a b\rA\r \r\r6 c d\rB", "/file 0005\rA\r\r/file 0006\rB"},
        {"lines of blanks at the end", "5 a b\rA\r   \r \t", "/file 0005\rA"},
        // Inside a title's text it is a text line, as it stands.
        {"a line of blanks inside the text", "5 a b\rFirst\r   \rstill first?\r\r6 c d\rB",
         "/file 0005\rFirst\r   \rstill first?\r\r/file 0006\rB"},
        {"a one-blank line before text that is no header", "5 a b\rFirst\r \r3 heures plus tard",
         "/file 0005\rFirst\r \r3 heures plus tard"},
        {"a final line end", "5 a b\rA\r", "/file 0005\rA"},
        {"empty blocks at either end", "\r\r5 a b\rA\r\r", "/file 0005\rA"},
        {"a pending header at the end is dropped", "5 a b\rA\r\r6 c d", "/file 0005\rA"},
        {"text lines keep their blanks", "5 a b\r  x  ", "/file 0005\r  x  "},
    });
}

TEST(MTLConverter, ProgressAndCancel)
{
    QStringList blocks;
    for (int i = 1; i <= 25; ++i)
        blocks << QStringLiteral("%1 a b\rT").arg(i);
    const QString list = blocks.join(QStringLiteral("\r\r"));
    MTLConverter converter;
    // With 0 the run goes on to its end, and the 25 titles bring two reports.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, list, 0), (QList<int>{60, 88}));
    MTLConverter cancelled;
    // With 1 the run stops at the first report. The eleven titles read by then stay, and the one
    // edl is still made.
    ConverterHarness::convertCancellingAt(cancelled, list, 1);
    EXPECT_EQ(cancelled.titlelist.titles.size(), 11);
    EXPECT_EQ(cancelled.edls.size(), 1);
}
