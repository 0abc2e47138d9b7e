/*
 * Checks how a preview's line breaks are written into a title's own text and how breaks are taken
 * out again. Each test builds titles from raw blocks, in which \r separates the lines, passes them
 * to StyleWraps, and compares what the title then holds. GetText gives the words alone, while
 * source is the whole block with its command lines such as /tc.
 */
#include "tools/StyleWraps.h"

#include "style/Subtitle.h"
#include "style/TitleWrap.h"
#include "titles/OneTitle.h"
#include "titles/TitleListOperations.h"

#include <gtest/gtest.h>

namespace {

// The blocks of one call share a Subtitle made for that call, so no style carries over from one
// case to the next.
QList<std::shared_ptr<OneTitle>> titlesOf(const QStringList &blocks)
{
    return TitleListOperations::titlesFromBlocks(blocks, std::make_shared<Subtitle>());
}

StyleWraps::Wrap previewWrap(int wrapmethod, int width)
{
    TitleWrap wrap;
    wrap.font = QStringLiteral("Liberation Sans");
    wrap.textsize = 20;
    wrap.wrapmethod = wrapmethod;
    wrap.width = width;
    // The closure holds its own copy of wrap, because the local one is gone once this function
    // returns. It ignores the title it is given and wraps by the text alone.
    return [wrap](const std::shared_ptr<OneTitle> &, const QString &text) { return wrap.lines(text); };
}

QString wordsOf(QString text)
{
    // Breaks and runs of blanks all become single blanks, so two texts match when their words do:
    // "a\rb" and "a b" both give "a b".
    return text.replace(u'\r', u' ').simplified();
}

} // namespace

TEST(StyleWraps, CommitNeverDropsALineOfATitle)
{
    const QString three = QStringLiteral("First line\rSecond line\rThird line");
    const QString wide = QStringLiteral("A first line far too wide for the preview canvas to hold\rSecond\rThird");
    const struct {
        int wrapmethod;
        QString text;
        bool unchanged;
    } cases[] = {
        {0, three, true},  // the typed lines: two of three would be kept
        {1, three, true},  // the first line fits: likewise
        {2, three, true},
        {1, wide, false},  // rewrapped from the whole text
        {2, wide, false},
    };
    for (const auto &c : cases) {
        const auto titles = titlesOf({QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + c.text});
        StyleWraps::commitWraps(titles, previewWrap(c.wrapmethod, 400));
        const QString result = titles[0]->GetText();
        if (c.unchanged) {
            EXPECT_EQ(result, c.text) << c.wrapmethod;
        } else {
            // One \r means two lines. The wide text was typed with two breaks, so it has been
            // rewrapped, and the word comparison below shows that "Third" was not lost on the way.
            EXPECT_EQ(result.count(u'\r'), 1) << c.wrapmethod << " " << result.toStdString();
            EXPECT_EQ(wordsOf(result), wordsOf(c.text)) << c.wrapmethod;
        }
        EXPECT_TRUE(titles[0]->source.startsWith(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r")));
    }
}

TEST(StyleWraps, CommitWritesTheBreakOfTheFullText)
{
    const QString oneLine = QStringLiteral("This one line is a good deal wider than the preview");
    const QString longText = QString(150, u'a') + u' ' + QString(150, u'b');
    const struct {
        int wrapmethod;
        QString text;
        int lines;
    } cases[] = {
        {1, oneLine, 2},
        {2, oneLine, 2},
        {0, oneLine, 1},
        {1, QStringLiteral("Short"), 1},
        {0, QStringLiteral("Two\rlines"), 2},
        {1, longText, 2}, // beyond the 256 characters a title shows
    };
    for (const auto &c : cases) {
        const auto titles = titlesOf({c.text});
        StyleWraps::commitWraps(titles, previewWrap(c.wrapmethod, 300));
        const QString block = titles[0]->source;
        // These blocks have no command line, so the breaks in source count the text lines alone.
        // The long case has 150 + 1 + 150 = 301 characters, and its words must survive whole.
        EXPECT_EQ(block.count(u'\r') + 1, c.lines) << block.toStdString();
        EXPECT_EQ(wordsOf(block), wordsOf(c.text));
    }
}

TEST(StyleWrapsText, CommittedTextTakesTheBreakUnlessItLosesALine)
{
    // The wrapped lines replace the text only if they hold all of it. "a" and "b" for "a\rb\rc"
    // would lose "c", so the typed text stays; "a b" and "c" lose nothing and are taken. An empty
    // second line adds no trailing break.
    const struct {
        QString text;
        TitleLines lines;
        QString expected;
    } cases[] = {
        {QStringLiteral("a b"), {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a\rb")},
        {QStringLiteral("a b"), {QStringLiteral("a b"), QString()}, QStringLiteral("a b")},
        {QStringLiteral("a\rb\rc"), {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a\rb\rc")},
        {QStringLiteral("a\r\rc"), {QStringLiteral("a"), QString()}, QStringLiteral("a\r\rc")},
        {QStringLiteral("a\rb\rc"), {QStringLiteral("a b"), QStringLiteral("c")}, QStringLiteral("a b\rc")},
        {QString(), {}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StyleWraps::committedText(c.text, c.lines), c.expected) << c.text.toStdString();
}

TEST(StyleWraps, RemoveJoinsEveryLineWithOneBlankAndKeepsTheRest)
{
    // Only the break itself becomes a blank, and blanks around it stay: " \r b" ends up with three
    // in a row. Command lines keep their breaks and move ahead of the joined text.
    const struct {
        QString block;
        QString expected;
    } cases[] = {
        {QStringLiteral("/tc 00:00:01:00 00:00:02:00\rFirst\rSecond"),
         QStringLiteral("/tc 00:00:01:00 00:00:02:00\rFirst Second")},
        {QStringLiteral("One line"), QStringLiteral("One line")},
        {QStringLiteral(" <i>a</i> \r b\rc"), QStringLiteral(" <i>a</i>   b c")},
        {QStringLiteral("Text above\r/tc 00:00:01:00 00:00:02:00\r/file x\rbelow"),
         QStringLiteral("/tc 00:00:01:00 00:00:02:00\r/file x\rText above below")},
        {QStringLiteral("//quoted\rsecond"), QStringLiteral("//quoted second")},
        {QString(200, u'a') + u'\r' + QString(100, u'b'), QString(200, u'a') + u' ' + QString(100, u'b')},
    };
    for (const auto &c : cases) {
        const auto titles = titlesOf({c.block});
        StyleWraps::removeWraps(titles);
        EXPECT_EQ(titles[0]->source, c.expected) << c.block.toStdString();
    }
}

TEST(StyleWraps, ALineThatBeginsWithASlashStaysText)
{
    const auto titles = titlesOf({QStringLiteral("//x is text")});
    StyleWraps::commitWraps(titles, previewWrap(0, 300));
    // The block keeps the doubled slash that marks the line as text, while GetText shows a single
    // one. Committing has to write the doubled form back.
    EXPECT_EQ(titles[0]->source, QStringLiteral("//x is text"));
    EXPECT_EQ(titles[0]->GetText(), QStringLiteral("/x is text"));
}
