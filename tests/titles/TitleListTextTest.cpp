/*
 * Checks the text functions beneath the title list: cutting a list into blocks at CR pairs and
 * joining it again, filtering and importing pasted text, cutting long lines, and finding blocks
 * again after an edit. Splitting and joining are tested as inverses on fixed and random texts. The
 * resplit tests share one helper, which updates the old spans around an edit and demands the same
 * result as splitting the edited text afresh. Fixed edits, an exhaustive run over small texts and
 * a single keystroke in a long list all rely on that full split as the reference.
 */
#include "titles/TitleListText.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Read in both directions: the text must split into these blocks, and the blocks must join to
// exactly this text.
struct SplitCase {
    const char *text;
    QStringList blocks;
};

class SplitBlocks : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitBlocks, CutsAtSeparatorsAndJoinsBack)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(TitleListText::splitBlocks(text), GetParam().blocks);
    // Joining alone would not settle where a run of line ends is cut: "a\r\r\rb" is also what "a"
    // and "\rb" join to. The split check above pins the choice.
    EXPECT_EQ(TitleListText::joinBlocks(GetParam().blocks), text);
}

// An even run of line ends divides into separators, so four leave an empty block between two of
// them. The odd one of three stays with the block before, while that of five becomes a block of
// its own.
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
    // The fixed seed makes each run try the same texts, so a failure can be repeated. Lengths go
    // from 0 to 11, and with one character in four a CR, runs of line ends come up often.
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
    // The literals are broken after \x07, \x1b and \x7f because a hex escape takes in every hex
    // digit that follows, and b and c are such digits. 0x7F itself is kept, and \r\n becomes one
    // CR, not two.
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

// A line of nothing but dropped characters goes with its line end: the
// title around it stays one title.
TEST(ControlCharacters, ALineOfDroppedCharactersDoesNotPartItsTitle)
{
    // Lengths are passed because a NUL would otherwise end the string. Expected texts keep a line
    // end only where a line survives: in "A\r\x01\r\rB" one of the three goes with the dropped
    // line, which leaves the separator.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QString::fromLatin1("A\r\0\rB", 5), "A\rB"},
        {QString::fromLatin1("A\r\x01\x1b\rB\r\rC", 9), "A\rB\r\rC"},
        {QString::fromLatin1("A\r\n\x01\r\nB", 7), "A\rB"},
        {QString::fromLatin1("A\n\x01\nB\n\x02", 7), "A\rB"},             // the last line takes the end before it
        {QString::fromLatin1("\x01\rA", 3), "A"},
        {QString::fromLatin1("A\r\x01\r\rB", 6), "A\r\rB"},                 // the separator stays
        {QString::fromLatin1("A\r\x01x\rB", 6), "A\rx\rB"},
        {QString::fromLatin1("A\r\rB", 4), "A\r\rB"},                       // empty lines are not dropped ones
        {QStringLiteral("A\r") + QChar(0xFFFE) + QStringLiteral("\rB"), "A\rB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleListText::withoutControlCharacters(c.in), c.out) << c.in.toStdString();
    // Dropping just the NUL would leave "A\r\rB", which splits into two titles.
    EXPECT_EQ(TitleListText::splitBlocks(TitleListText::withoutControlCharacters(QString::fromLatin1("A\r\0\rB", 5))).size(),
              1);
}

TEST(PlainText, IsOneTitlePerLineUnlessItHoldsAnEmptyLine)
{
    // Without an empty line each line end becomes a separator and tabs become line ends, so a
    // closing line end leaves an empty last block. With one, line ends only turn into CR and tabs
    // stay. A \r\n counts as a single line end, so "a\r\nb" holds no empty line.
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"First\tline two\nSecond", "First\rline two\r\rSecond"}, // a tab splits a title into lines
        {"a\r\nb\rc", "a\r\rb\r\rc"},                           // every kind of line end
        {"a\n", "a\r\r"},
        {"a\tb\n\nc", "a\tb\r\rc"},                               // an empty line: taken as it is
        {"a\r\n\r\nb", "a\r\rb"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleListText::fromPlainText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(ControlCharacters, PastedTextLosesWhatADocumentCannotStore)
{
    // U+FFFE, U+FFFF and surrogate halves without their partner (what RTF's
    // \u-1, \u-2 and \u-10240 give) would make the saved document unreadable.
    const QString pasted = QStringLiteral("a") + QChar(0xFFFE) + u'b' + QChar(0xFFFF) + u'c'
        + QChar(0xD800) + u'd' + QChar(0xDC00) + u'\t' + QString::fromUtf8("\U0001F600");
    // Both halves of the emoji are surrogates too, but they stand together and must survive; only
    // D800 before d and DC00 before the tab are alone. The tab becomes a line end as usual.
    EXPECT_EQ(TitleListText::withoutControlCharacters(pasted), QString::fromUtf8("abcd\r\U0001F600"));
}

TEST(LongLines, AreCutIntoLinesOfTheLimitNeverInsideACharacter)
{
    // The emoji takes two UTF-16 units. After "abc" a cut at four would fall between them, so the
    // line ends at three, and the emoji with "de" fills the next line to exactly four.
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
    // Equal data pointers show that a text with no long line comes back sharing its storage
    // instead of being copied.
    const QString unchanged = QStringLiteral("ab\rcd");
    EXPECT_EQ(TitleListText::splitLongLines(unchanged, 4).constData(), unchanged.constData());
}

// The blocks found again around an edit are the blocks of the whole text
// found afresh.
void expectResplitAsSplit(const QString &before, qsizetype position, qsizetype removed, const QString &inserted)
{
    QList<TitleListText::BlockSpan> spans = TitleListText::splitBlockSpans(before);
    // resplitBlockSpans changes spans in place, so the state before the edit is kept here for the
    // comparisons below.
    const QList<TitleListText::BlockSpan> old = spans;
    const QString after = QString(before).replace(position, removed, inserted);
    // The edit is described in terms of the old text, position, removed count and old size, while
    // the text passed is already the edited one.
    const TitleListText::BlockSplice splice =
        TitleListText::resplitBlockSpans(spans, after, ChangedSpan::edit(position, removed, before.size()));
    // Shows line ends as bars, since a raw CR would garble the failure message on a terminal.
    const auto shown = [](QString t) { return t.replace(u'\r', u'|').toStdString(); };
    const QList<TitleListText::BlockSpan> whole = TitleListText::splitBlockSpans(after);
    // A fatal failure leaves only this helper, not the test that called it, so a caller that loops
    // has to look for it itself.
    ASSERT_EQ(spans, whole) << shown(before) << " -> " << shown(after);
    // Blocks outside the splice are the old ones, moved by the edit.
    EXPECT_EQ(spans.size() - splice.added, old.size() - splice.removed);
    // Blocks before the splice must be untouched, their starts included. Those after it may have
    // shifted, and the comparison with the full split covers them.
    for (qsizetype k = 0; k < splice.first; ++k)
        EXPECT_EQ(spans[k], old[k]) << shown(before) << " -> " << shown(after);
}

TEST(BlockResplit, FindsTheBlocksOfTheWholeText)
{
    // The first separator is at 11 and the second block starts at 13, so 13 with 7 removed
    // replaces "/tc 3 4", and 20 is the line end after it.
    const QString list = "/tc 1 2\rOne\r\r/tc 3 4\rTwo\r\r/tc 5 6\rThree\r\r/tc 7 8\rFour";
    const qsizetype sep = list.indexOf("\r\r");
    // The long blocks put an edit at 5000 thousands of characters away from the nearest line end
    // on either side.
    const QString longLines = "/tc 1 2\r" + QString(10'000, u'a') + "\r\rnext\r\r" + QString(10'000, u'b') + "\r";
    const qsizetype next = longLines.indexOf("\r\rnext");
    // Edits beside a run of line ends can regroup blocks that they do not touch: taking one CR off
    // the run of four in "a\r\r\r\rb" turns "a", "" and "b" into "a\r" and "b".
    const struct {
        const char *what;
        QString before;
        qsizetype position, removed;
        QString inserted;
    } cases[] = {
        {"inside a block", list, 20, 0, "x"},
        {"a block's line replaced", list, 13, 7, "/tc 9 9"},
        {"between the two line ends of a separator", list, sep + 1, 0, "y"},
        {"a separator made", list, 10, 0, "\r\r"},
        {"a line end that makes a separator", list, sep - 1, 0, "\r"},
        {"a separator removed", list, sep, 1, ""},
        {"a separator and its neighbours removed", list, sep - 2, 5, ""},
        {"a third line end", list, sep, 0, "\r"},
        {"a fourth line end: an empty block", "a\r\r\rb\r\rc", 2, 0, "\r"},
        {"a line end off a run of four", "a\r\r\r\rb\r\rc", 1, 1, ""},
        {"at the start", list, 0, 0, "s"},
        {"a line end at the start", list, 0, 0, "\r"},
        {"the first block removed", list, 0, sep + 2, ""},
        {"at the end", list, list.size(), 0, "e"},
        {"line ends at the end", list, list.size(), 0, "\r\r\r"},
        {"the last block removed", list, list.lastIndexOf("\r\r"), list.size() - list.lastIndexOf("\r\r"), ""},
        {"a paste of blocks", list, 20, 0, "p1\r\rp2\r\r\rp3"},
        {"everything replaced", list, 0, list.size(), "new\r\rlist"},
        {"everything removed", list, 0, list.size(), ""},
        {"into an empty text", "", 0, 0, "a\r\rb"},
        {"the same character again", list, 20, 1, list.mid(20, 1)},
        {"a key in a long line", longLines, 5000, 0, "x"},
        {"a line end in a long line", longLines, 5000, 0, "\r"},
        {"a separator in a long line", longLines, 5000, 0, "\r\r"},
        {"a line end beside the long line's end", longLines, next - 1, 0, "\r"},
        {"the separator after a long line removed", longLines, next, 2, ""},
        {"a key in a long last line", longLines, longLines.size() - 5000, 0, "x"},
        {"a separator in a long last line", longLines, longLines.size() - 5000, 0, "\r\r"},
        {"the last line end of a long line removed", longLines, longLines.size() - 1, 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        expectResplitAsSplit(c.before, c.position, c.removed, c.inserted);
    }
}

// Every text of up to seven characters of 'a' and line ends, every edit of
// one or two characters anywhere in it.
TEST(BlockResplit, EverySmallEditOfEverySmallText)
{
    const QStringList insertions = {"", "a", "\r", "\r\r", "a\r"};
    for (int length = 0; length <= 7; ++length) {
        // Each bit picks one character, a set bit a line end: length 3 with bits 6 gives "a\r\r".
        // Counting through all values yields every text of that length.
        for (int bits = 0; bits < (1 << length); ++bits) {
            QString text;
            for (int i = 0; i < length; ++i)
                text += (bits >> i) & 1 ? u'\r' : u'a';
            for (qsizetype position = 0; position <= text.size(); ++position) {
                // The bound keeps the removal inside the text, so at its end only insertions
                // remain.
                for (qsizetype removed = 0; removed <= std::min<qsizetype>(2, text.size() - position); ++removed) {
                    for (const QString &inserted : insertions) {
                        if (removed == 0 && inserted.isEmpty())
                            continue;
                        expectResplitAsSplit(text, position, removed, inserted);
                        // Stops at the first mismatch, which the helper's own return would not do;
                        // otherwise the loops would go on through thousands of further edits.
                        if (HasFatalFailure())
                            return;
                    }
                }
            }
        }
    }
}

// A keystroke in a long list looks at the block it lands in.
TEST(BlockResplit, AKeystrokeReplacesOneBlock)
{
    QStringList blocks;
    for (int i = 0; i < 1000; ++i)
        blocks << QStringLiteral("/tc 1 2\rTitle %1").arg(i);
    const QString list = TitleListText::joinBlocks(blocks);
    QList<TitleListText::BlockSpan> spans = TitleListText::splitBlockSpans(list);
    // Three characters into block 500, just after "/tc" and well away from both separators, so no
    // neighbouring block can change.
    const qsizetype at = spans[500].start + 3;
    const QString typed = QString(list).insert(at, u'x');
    const TitleListText::BlockSplice splice =
        TitleListText::resplitBlockSpans(spans, typed, ChangedSpan::edit(at, 0, list.size()));
    // The index counts from 0. One block out and one in means the other 999 were not replaced,
    // though those behind it still have to move by one character, which the last check confirms.
    EXPECT_EQ(splice.first, 500);
    EXPECT_EQ(splice.removed, 1);
    EXPECT_EQ(splice.added, 1);
    EXPECT_EQ(spans, TitleListText::splitBlockSpans(typed));
}

TEST(BlankBlocks, SpacesTabsAndLineEndsOnly)
{
    // An empty block counts as blank as well, and a single other character among the spaces is
    // enough to make a block count as filled.
    EXPECT_TRUE(TitleListText::isBlankBlock(u""));
    EXPECT_TRUE(TitleListText::isBlankBlock(u" \t\r\n"));
    EXPECT_FALSE(TitleListText::isBlankBlock(u" x "));
}

} // namespace
