#include "titles/TitleListText.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char *text;
    QStringList blocks;
};

class SplitBlocks : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitBlocks, CutsAtSeparatorsAndJoinsBack)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(TitleListText::splitBlocks(text), GetParam().blocks);
    EXPECT_EQ(TitleListText::joinBlocks(GetParam().blocks), text);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitBlocks,
    ::testing::Values(SplitCase{"", {}},                                   // no text, no title
                      SplitCase{"a", {"a"}},
                      SplitCase{"a\rb", {"a\rb"}},                         // one line end: one block
                      SplitCase{"a\r\rb", {"a", "b"}},                     // separator
                      SplitCase{"a\r\r\rb", {"a\r", "b"}},                 // three: first ends in a line end
                      SplitCase{"a\r\r\r\rb", {"a", "", "b"}},             // four: an empty block
                      SplitCase{"a\r\r\r\r\rb", {"a", "\r", "b"}},         // five: a block of one line end
                      SplitCase{"\r\ra", {"", "a"}},
                      SplitCase{"\ra", {"\ra"}},                           // leading line end stays in block 1
                      SplitCase{"a\r\r", {"a", ""}},
                      SplitCase{"a\r", {"a\r"}},                         // a last lone line end
                      SplitCase{"a\rb\r\rc\rd\r", {"a\rb", "c\rd\r"}},
                      SplitCase{"a\n\nb", {"a\n\nb"}}));                   // only CR separates

TEST(SplitBlocks, JoiningTheBlocksOfAnyTextGivesItBack)
{
    const QChar alphabet[] = {u'a', u'\r', u'\n', u' '};
    QRandomGenerator random(7);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = int(random.bounded(12));
        for (int i = 0; i < length; ++i)
            text += alphabet[random.bounded(4)];
        const QStringList blocks = TitleListText::splitBlocks(text);
        ASSERT_EQ(TitleListText::joinBlocks(blocks), text) << text.toStdString();
    }
}

TEST(ControlCharacters, TabsBreakLinesOtherControlsGoLineEndsBecomeCR)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"a\tb", "a\rb"},
        {"a\x07" "b\x1b" "c", "abc"},
        {"a\r\nb\nc\rd", "a\rb\rc\rd"},
        {"a\x7f" "b", "a\x7f" "b"},
        {"\x01\x02\x1f", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleListText::withoutControlCharacters(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(ControlCharacters, PastedTextLosesWhatADocumentCannotStore)
{
    // U+FFFE, U+FFFF and surrogate halves without their partner (what RTF's
    // \u-1, \u-2 and \u-10240 give) would make the saved document unreadable.
    const QString pasted = QStringLiteral("a") + QChar(0xFFFE) + u'b' + QChar(0xFFFF) + u'c'
        + QChar(0xD800) + u'd' + QChar(0xDC00) + u'\t' + QString::fromUtf8("\U0001F600");
    EXPECT_EQ(TitleListText::withoutControlCharacters(pasted), QString::fromUtf8("abcd\r\U0001F600"));
}

TEST(LongLines, AreCutIntoLinesOfTheLimitNeverInsideACharacter)
{
    const QString emoji = QString::fromUtf8("\U0001F600");
    const struct {
        QString in, out;
    } cases[] = {
        {"abcdefg\rhi\r\rjklm", "abcd\refg\rhi\r\rjklm"},
        {"abcdefgh", "abcd\refgh"},
        {"abcd\r\rab", "abcd\r\rab"},
        {"abc" + emoji + "de", "abc\r" + emoji + "de"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleListText::splitLongLines(c.in, 4), c.out) << c.in.toStdString();
    const QString unchanged = QStringLiteral("ab\rcd");
    EXPECT_EQ(TitleListText::splitLongLines(unchanged, 4).constData(), unchanged.constData());
}

TEST(BlankBlocks, SpacesTabsAndLineEndsOnly)
{
    EXPECT_TRUE(TitleListText::isBlankBlock(u""));
    EXPECT_TRUE(TitleListText::isBlankBlock(u" \t\r\n"));
    EXPECT_FALSE(TitleListText::isBlankBlock(u" x "));
}

} // namespace
