#include "ConverterHarness.h"

#include "import/cBabelFishConverter.h"

#include <gtest/gtest.h>

namespace {

struct Outcome {
    QString dump;
    QStringList names;
    QStringList messages;
};

Outcome run(const QString &text, const char *rate = "24")
{
    cBabelFishConverter converter;
    ConverterHarness::Settings settings{QString::fromLatin1(rate)};
    Outcome result{ConverterHarness::convert(converter, text, settings), {}, converter.messages};
    for (const cTitle &title : converter.titlelist.titles)
        result.names << title.filename();
    return result;
}

} // namespace

TEST(cBabelFishConverter, HeaderLinesOpenTitlesAfterThePreamble)
{
    EXPECT_EQ(run(QStringLiteral("Preamble\n\n0003.08 0123 05\nHello\n** check\n\n")).dump,
              QStringLiteral("/file 0123\r/tc 00:01:22:05 00:01:24:13\rHello\r/ ** check"));
    EXPECT_EQ(run(QStringLiteral("Preamble\n\n0003.08 0123 05\nHello"), "25").dump,
              QStringLiteral("/file 0123\r/tc 00:01:18:23 00:01:21:04\rHello"));
    // A line of blanks is blank; a header needs a "0" first; a blank line in a
    // title's text cuts the rest off; a Unicode line separator starts a line.
    EXPECT_EQ(run(QStringLiteral("P\n   \n1003.08 0123 05\nlost\n 0003.08 0123 05\n0001.00 0001 00\nA\u2028B\n\nC\n"
                                 "0001.00 0002 00 extra fields\n  \n0001.00 0003 00\n0001.00 0004 00")).dump,
              QStringLiteral("/file 0001\r/tc 00:00:00:16 00:00:01:08\rA\rB\r\r"
                             "/file 0002\r/tc 00:00:01:08 00:00:02:00\r\r"
                             "/file 0003\r/tc 00:00:02:00 00:00:02:16\r0001.00 0004 00"));
}

TEST(cBabelFishConverter, NamesFromTheFeetMadeUnique)
{
    const Outcome result = run(QStringLiteral("P\n\n0003.08 0123 05\na\n\n0002.00 0123 12\nb\n\n0001.00 0123 12\nc\n\n"
                                          "0001.00 123 00\nd\n\n0001.00 0124 5\ne"));
    EXPECT_EQ(result.names, (QStringList{"0123", "0123_12", "0123_12a", "0004", "0124"}));
    // A name without its leading zero is numbered by the count.
    EXPECT_EQ(run(QStringLiteral("P\n\n0001.00 0001 00\na\n\n0001.00 123 00\nb")).names,
              (QStringList{"0001", "0002"}));
}

TEST(cBabelFishConverter, PositionPlusLengthPastTheDayIsSkipped)
{
    // 24 hours at 24 frames a second are 2,073,600 frames, 129,600 feet:
    // an end past them is never wrapped to the next day.
    EXPECT_EQ(run(QStringLiteral("P\n\n0002.00 129599 00\nx")).dump, QString());
    EXPECT_EQ(run(QStringLiteral("P\n\n0000.15 129599 00\nx")).dump,
              QStringLiteral("/file 0001\r/tc 23:59:59:08 23:59:59:23\rx"));
}

// Without a preamble the first header stands where the preamble is: the
// format loses it, and the reader says so.
TEST(cBabelFishConverter, TitlesInThePreambleAreCounted)
{
    const Outcome result = run(QStringLiteral("0003.08 0123 05\nHello\n\n0002.00 0124 00\nNext"));
    EXPECT_EQ(result.dump, QStringLiteral("/file 0124\r/tc 00:01:22:16 00:01:24:00\rNext"));
    EXPECT_EQ(result.messages, QStringList{QStringLiteral("film.txt: 1 title was skipped: it stands before the first "
                                                          "blank line, which ends the preamble.")});
    EXPECT_EQ(run(QStringLiteral("0001.00 0001 00\na\n0001.00 0002 00\nb")).messages,
              QStringList{QStringLiteral("film.txt: 2 titles were skipped: they stand before the first blank line, "
                                         "which ends the preamble.")});
}
