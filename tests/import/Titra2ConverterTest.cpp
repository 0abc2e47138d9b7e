#include "ConverterHarness.h"

#include "import/Titra2Converter.h"

#include <gtest/gtest.h>

namespace {

ConverterHarness::Outcome run(const QString &text, const char *rate = "24")
{
    return ConverterHarness::read<Titra2Converter>(text, rate);
}

} // namespace

TEST(Titra2Converter, HeadersCommentsAndText)
{
    const struct {
        const char *rate;
        const char *file;
        const char *dump;
    } cases[] = {
        {"24", "12 0123.05-0125.10\nHello\n** check timing",
         "/file 0012\r/tc 00:01:22:05 00:01:23:18\rHello\r/ ** check timing"},
        {"29.97", "12 0123.05-0125.10\nHello", "/file 0012\r/tc 00:01:05;25 00:01:07;02\rHello"},
        // A blank between a position and the dash leaves that point not
        // set, as does a header without the out position: the title is kept
        // untimed.
        {"24", "12 0123.05 - 0125.10\nx", "/file 0012\rx"},
        {"24", "12 0123.05\nx", "/file 0012\rx"},
        {"24", "12 0123.05-0125.10 scene 4-5\nx", "/file 0012\r/tc 00:01:22:05 00:01:23:18\rx"},
        // Blocks without a positive number first are skipped with their lines;
        // blanks before a number are none of it.
        {"24", "0 0010.00-0011.00\nx\n\nTitles of the film\nx\n\n  3 0010.00-0011.00\nx\n\n-3 0010.00-0011.00\nx",
         "/file 0003\r/tc 00:00:06:16 00:00:07:08\rx"},
        // An empty line inside a title cuts it; a line after it with a number
        // is a header, whose positions here cannot be read: skipped.
        {"24", "1 0001.00-0002.00\nA\n\n3 men came\nB", "/file 0001\r/tc 00:00:00:16 00:00:01:08\rA"},
        {"24", "1 0001.00-0002.00", "/file 0001\r/tc 00:00:00:16 00:00:01:08"},
        {"24", "1 0001.00-0002.00\n * not a comment\n*one\n\n\n\n2 0003.00-0004.00\nB\n\n",
         "/file 0001\r/tc 00:00:00:16 00:00:01:08\r * not a comment\r*one\r\r"
         "/file 0002\r/tc 00:00:02:00 00:00:02:16\rB"},
    };
    for (const auto &c : cases) {
        const auto result = run(QString::fromUtf8(c.file), c.rate);
        EXPECT_EQ(result.dump, QString::fromUtf8(c.dump)) << c.file;
        EXPECT_TRUE(result.messages.isEmpty()) << c.file;
    }
}

// Two empty lines leave the next block beginning with an empty line: the
// format skips it, and the reader says how many it skipped.
TEST(Titra2Converter, BlocksAfterTwoEmptyLinesAreSkippedAndCounted)
{
    const auto one = run(QStringLiteral("1 0001.00-0002.00\nA\n\n\n2 0003.00-0004.00\nB\n\n3 0005.00-0006.00\nC"));
    EXPECT_EQ(one.dump, QStringLiteral("/file 0001\r/tc 00:00:00:16 00:00:01:08\rA\r\r"
                                       "/file 0003\r/tc 00:00:03:08 00:00:04:00\rC"));
    EXPECT_EQ(one.messages, QStringList{QStringLiteral("film.txt: 1 block was skipped: it begins with an empty "
                                                       "line, as two empty lines stand before it.")});
    const auto two = run(QStringLiteral("1 0001.00-0002.00\nA\n\n\n2 0003.00-0004.00\nB\n\n\n3 0005.00-0006.00\nC"));
    EXPECT_EQ(two.messages, QStringList{QStringLiteral("film.txt: 2 blocks were skipped: they begin with an empty "
                                                       "line, as two empty lines stand before them.")});
}
