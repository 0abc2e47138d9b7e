/*
 * Checks how running text without times is cut into titles. Wrap splits one paragraph by counting
 * characters without blanks against twice charactercount; Convert splits the text into paragraphs
 * at empty lines and numbers the resulting titles in one sequence.
 */
#include "ConverterHarness.h"

#include "import/TransscriptConverter.h"

#include <gtest/gtest.h>

TEST(TransscriptConverter, WrapCutsAParagraphIntoTitles)
{
    // In the second case "We went home, and then" counts 18 and "the" would make 21, so the title
    // ends. The comma sends "and then" to the next title, where the other words count 19; with
    // those seven characters included it would overflow. A single word longer than the limit stays
    // whole.
    const struct {
        const char *paragraph;
        QStringList titles;
    } cases[] = {
        // 20 is not below the limit of 20: "ten" starts a title of its own,
        // and a four-word title before it gives nothing away.
        {"One two three four five six seven eight nine ten",
         {"One two three four five", "six seven eight nine", "ten"}},
        // A break character before the last two words carries them over, uncounted.
        {"We went home, and then the rain came down hard", {"We went home,", "and then the rain came down hard"}},
        {"Yes. We came back late and tired.", {"Yes. We came back", "late and tired."}},
        {"Supercalifragilisticexpialidocious is long", {"Supercalifragilisticexpialidocious", "is long"}},
        {"Hello\rworld", {"Hello world"}},
        {"two  blanks", {"two  blanks"}},
        {"Hello\r", {"Hello "}},
        {"", {}},
    };
    TransscriptConverter converter;
    converter.charactercount = 10;
    for (const auto &c : cases)
        EXPECT_EQ(converter.Wrap(QString::fromUtf8(c.paragraph)), c.titles) << c.paragraph;
}

TEST(TransscriptConverter, TitlesAreNumberedAcrossParagraphs)
{
    TransscriptConverter converter;
    ConverterHarness::Settings settings;
    settings.apply(converter);
    converter.charactercount = 10;
    // Two line ends part paragraphs. With three, the spare one opens the next paragraph as a
    // blank, hence " Third"; with four, the empty paragraph between takes no number.
    converter.Convert(ImportContent::fromText(QStringLiteral("One two three four five six seven eight nine ten\n\n"
                                                             "Second one\n\n\nThird\n\n\n\nFourth\n")),
                      QString());
    EXPECT_EQ(converter.titlelist.dump(true),
              QStringLiteral("/file 0001\rOne two three four five\r\r/file 0002\rsix seven eight nine\r\r"
                             "/file 0003\rten\r\r/file 0004\rSecond one\r\r/file 0005\r Third\r\r"
                             "/file 0006\rFourth"));
}

TEST(TransscriptConverter, WithoutAStyleTheLimitIs144)
{
    TransscriptConverter converter;
    converter.charactercount = 72;
    const QString word = QStringLiteral("abcdefghi "); // 9 counted characters
    // Sixteen words count 144, which is not below the limit, so a second title starts; 15 x 9 + 8
    // = 143 still fits in one.
    EXPECT_EQ(converter.Wrap(word.repeated(16).trimmed()).size(), 2);
    EXPECT_EQ(converter.Wrap(word.repeated(15) + QStringLiteral("abcdefgh")).size(), 1);
}
