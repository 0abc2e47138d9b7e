#include "platform/Text.h"
#include "timecode/TimeCode.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"
#include "titles/TitleMap.h"

#include <gtest/gtest.h>

namespace {

// Reads timecode texts at 25 frames a second.
TitleMap::FrameReader reader25()
{
    auto timecode = std::make_shared<TimeCode>();
    return {[timecode](const QString &text) {
                timecode->SetText(text);
                return timecode->GetFrames();
            },
            25.0};
}

bool refresh(TitleMap &map, const QString &text, bool force = false)
{
    return map.refresh(TitleListText::splitBlocks(text), force, reader25());
}

// The map's value over a range of frames, when it is the same throughout.
void expectRange(const TitleMap &map, int from, int to, int value)
{
    for (int f = from; f <= to; ++f)
        ASSERT_EQ(map.titlemap[f], value) << "frame " << f;
}

const QString twoTitles = "/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:04:00\rTwo";
const QString reversed = "/tc 00:00:03:00 00:00:04:00\rOne\r\r/tc 00:00:01:00 00:00:02:00\rTwo";

// After an edit, reading only the blocks around it leaves the tables as
// reading the whole edited list does, and says the same of the map.
TEST(TitleMap, AnEditReadsTheBlocksAroundItAsTheWholeList)
{
    const QString list = twoTitles + "\r\r/tc 00:00:05:00 00:00:06:00\rThree\r\r/tc 00:00:07:00 00:00:08:00\rFour";
    const struct {
        const char *what;
        qsizetype position, removed;
        QString inserted;
    } edits[] = {
        {"a word", list.indexOf("Two") + 3, 0, "s"},
        {"an out point", list.indexOf("00:00:04:00"), 11, "00:00:04:20"},
        {"a title made", list.indexOf("Two") + 3, 0, "\r\r/tc 00:00:04:10 00:00:04:20\rNew"},
        {"a separator removed", list.indexOf("\r\r/tc 00:00:05"), 2, "\r"},
        {"the first title removed", 0, list.indexOf("/tc 00:00:03"), ""},
        {"the last title lengthened", list.size(), 0, "\rmore"},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.what);
        TitleMap map;
        QList<TitleListText::BlockSpan> spans = TitleListText::splitBlockSpans(list);
        refresh(map, list);
        const QString edited = QString(list).replace(e.position, e.removed, e.inserted);
        const TitleListText::BlockSplice splice =
            TitleListText::resplitBlockSpans(spans, edited, ChangedSpan::edit(e.position, e.removed, list.size()));
        QList<QStringView> added;
        for (qsizetype k = splice.first; k < splice.first + splice.added; ++k)
            added << QStringView(edited).mid(spans[k].start, spans[k].length);
        TitleMap whole;
        refresh(whole, list);
        const bool rebuilt = refresh(whole, edited);
        EXPECT_EQ(map.refresh(splice.first, splice.removed, added, reader25()), rebuilt);
        EXPECT_EQ(map.titlesources, whole.titlesources);
        EXPECT_EQ(map.titleselstarts, whole.titleselstarts);
        EXPECT_EQ(map.titletextstarts, whole.titletextstarts);
        EXPECT_EQ(map.titletcstarts, whole.titletcstarts);
        EXPECT_EQ(map.titletcends, whole.titletcends);
        EXPECT_EQ(map.titlereadingspeed, whole.titlereadingspeed);
        EXPECT_EQ(map.titlemap, whole.titlemap);
    }
}

TEST(TitleMap, TitlesInTimeOrder)
{
    TitleMap map;
    EXPECT_TRUE(refresh(map, twoTitles));
    EXPECT_EQ(map.lastIndex(), 20050);
    expectRange(map, 0, 24, 0);
    expectRange(map, 25, 49, 1);
    expectRange(map, 50, 74, 0);
    expectRange(map, 75, 99, 2);
    expectRange(map, 100, 20050, -3);
}

TEST(TitleMap, TitlesAgainstTimeOrder)
{
    TitleMap map;
    refresh(map, reversed);
    EXPECT_EQ(map.lastIndex(), 20100);
    expectRange(map, 0, 24, -1);
    expectRange(map, 25, 49, 2);
    expectRange(map, 50, 74, -3);
    expectRange(map, 75, 99, 1);
    expectRange(map, 100, 20100, -2);
}

TEST(TitleMap, UntimedTitlesOverlapsAndEmptyTitles)
{
    TitleMap map;
    refresh(map, "/tc 00:00:01:00 00:00:02:00\rA\r\rno timing\r\r/tc 00:00:03:00 00:00:04:00\rC\r\r"
                 "/tc 00:00:03:10 00:00:03:20\rD\r\r/tc 00:00:06:00 00:00:05:00\rE");
    expectRange(map, 50, 74, -2);   // after title 1 comes title 2, which has no frames
    expectRange(map, 75, 84, 3);
    expectRange(map, 85, 94, 4);    // the later title wins the overlap
    expectRange(map, 95, 99, 3);
    EXPECT_EQ(map.titlereadingspeed[1], 0);
    EXPECT_EQ(map.titlereadingspeed[4], 0);
    EXPECT_EQ(map.titletcstarts[1], 0);
    EXPECT_EQ(map.titletcends[1], 0);

    // An out point before its in point covers nothing but still enlarges the map.
    refresh(map, "/tc 00:00:06:00 00:00:05:00\rE");
    EXPECT_EQ(map.lastIndex(), 125 + 20000);
    expectRange(map, 0, map.lastIndex(), -1);
}

// A block's entry is read from its copy, whose lines and wide characters
// are found a piece at a time: line ends and surrogate pairs at and around
// the pieces' edges give the entry that reading the block as a whole gives.
TEST(TitleMap, ALongBlockIsReadAsAWhole)
{
    const QString wide = QStringLiteral("\U0001F600");
    const QString timing = QStringLiteral("/tc 00:00:01:00 00:00:09:00\r");
    QList<QString> blocks;
    for (const qsizetype at : {4094, 4095, 4096, 8191, 8192}) {
        QString line(10'000, u'a');
        blocks << timing + QString(line).replace(at - timing.size(), 1, u'\r');
        blocks << timing + QString(line).replace(at - timing.size(), 2, wide);
        blocks << QString(line).replace(at, 1, u'\r') + QStringLiteral("\r//b");
        blocks << QString(line).replace(at, 2, wide) + QStringLiteral("\r//b\r");
    }
    blocks << QString(4096, u'a') + u'\r' << QStringLiteral("x");
    for (const QString &block : blocks) {
        TitleMap map;
        refresh(map, block);
        const TitleBlock::LineViews lines = TitleBlock::lineViews(block);
        ASSERT_EQ(map.titlecount(), 1);
        EXPECT_EQ(map.titlesources.first(), block);
        EXPECT_EQ(map.blockLength(0), Text::length(block)) << block.size();
        const TitleBlock::Positions positions = TitleBlock::positionsOf(lines);
        EXPECT_EQ(map.titleselstarts.first(), positions.realstart) << block.size();
        EXPECT_EQ(map.titletextstarts.first(),
                  (positions.textstart > 0 ? positions.textstart : Text::length(block) + 1) - 1)
            << block.size();
        const bool timed = block.startsWith(timing);
        EXPECT_EQ(map.titletcends.first(), timed ? 225 : 0) << block.size();
        const int characters = Text::length(TitleBlock::withoutTags(TitleBlock::titleText(lines)));
        EXPECT_EQ(map.titlereadingspeed.first(), timed ? qRound(characters * 25.0 / 200) : 0) << block.size();
    }
}

// A block typed into again and again, its text held elsewhere meanwhile as
// a preview holds it: each read gives the new text and never writes into
// storage that another holder still shares.
TEST(TitleMap, ABlockReadAgainLeavesTheTextOthersHoldAlone)
{
    const QString start = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + QString(20'000, u'a');
    const QStringList texts = {start, start + u'x', start + QStringLiteral("xy"), start.left(100),
                               start.left(100).replace(50, 1, u'b'), start + QStringLiteral("xyz")};
    TitleMap map;
    QList<std::pair<QString, QString>> held; // what is held, and what it was
    for (const QString &text : texts) {
        refresh(map, text);
        ASSERT_EQ(map.titlecount(), 1);
        EXPECT_EQ(map.titlesources.first(), text) << text.size();
        held.append({map.titlesources.first(), text});
        for (const auto &[shared, was] : held)
            EXPECT_EQ(shared, was) << was.size();
        if (held.size() > 1)
            held.removeFirst(); // let go, as the preview lets go of the title before
    }
}

// The lines kept of the block read last are the lines its entry is cut
// into, line feeds told, found a piece at a time, and only while the entry
// holds the text that read took.
TEST(TitleMap, TheBlockReadLastKeepsItsLinesWhileItsEntryHoldsThem)
{
    const QString line(10'000, u'a');
    const struct {
        const char *what;
        QString block;
        bool lineFeeds;
    } cases[] = {
        {"one line", QStringLiteral("One"), false},
        {"an empty block", QString(), false},
        {"command and text lines", QStringLiteral("/tc 00:00:01:00 00:00:02:00\r/file x\rOne\r//Two"), false},
        {"a line feed", QStringLiteral("One\nTwo"), true},
        {"line ends on the pieces' edges", QString(line).replace(4095, 1, u'\r').replace(8192, 1, u'\r'), false},
        {"a line feed on a piece's edge", QString(line).replace(4096, 1, u'\n'), true},
        {"a line feed in the last piece", QString(line).replace(9999, 1, u'\n'), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TitleMap map;
        refresh(map, QStringLiteral("Before\r\r") + c.block);
        ASSERT_EQ(map.titlecount(), 2);
        EXPECT_EQ(map.lastRead(0), nullptr); // read before the last
        const TitleMap::ReadLines *read = map.lastRead(1);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->lines, TitleBlock::lineViews(map.titlesources[1]));
        EXPECT_EQ(read->lineFeeds, c.lineFeeds);
        // Another text in the entry, even an equal one, is not the one read.
        if (c.block.isEmpty())
            continue;
        map.titlesources[1] = QString(map.titlesources[1].constData(), map.titlesources[1].size());
        EXPECT_EQ(map.lastRead(1), nullptr);
    }
    // A block read since takes the place of the one before.
    TitleMap map;
    refresh(map, QStringLiteral("One\r\rTwo"));
    refresh(map, QStringLiteral("Once\r\rTwo"));
    EXPECT_EQ(map.lastRead(1), nullptr);
    ASSERT_NE(map.lastRead(0), nullptr);
    EXPECT_EQ(map.lastRead(0)->lines, TitleBlock::LineViews{u"Once"});
}

TEST(TitleMap, ReadingSpeed)
{
    TitleMap map;
    refresh(map, "/tc 00:00:00:00 00:00:02:00\r<i>1234567890</i>1234567890ab");
    EXPECT_EQ(map.titlereadingspeed, QList<qint32>{11});
}

TEST(TitleMap, RebuildsOnlyWhenTimingOrCountChanges)
{
    TitleMap map;
    EXPECT_TRUE(refresh(map, twoTitles));
    EXPECT_FALSE(refresh(map, twoTitles));
    QString words = twoTitles;
    words.replace("One", "ONE");
    EXPECT_FALSE(refresh(map, words));
    EXPECT_FALSE(map.readingSpeedsChanged()); // the same count of characters
    EXPECT_EQ(map.titlesources[0], "/tc 00:00:01:00 00:00:02:00\rONE");
    EXPECT_FALSE(refresh(map, QString(words).replace("ONE", "ONES")));
    EXPECT_TRUE(map.readingSpeedsChanged());
    EXPECT_EQ(map.titlereadingspeed[0], 4); // characters a second
    refresh(map, words);
    QString timing = words;
    timing.replace("00:00:02:00", "00:00:02:10");
    EXPECT_TRUE(refresh(map, timing));
    EXPECT_TRUE(refresh(map, timing + "\r\rthree"));
    EXPECT_TRUE(refresh(map, timing, true));
}

TEST(TitleMap, OffsetsFollowEveryEdit)
{
    TitleMap map;
    refresh(map, twoTitles);
    const int second = map.titleselstarts[1];
    EXPECT_EQ(second, int(twoTitles.indexOf("\r\r")) + 2);
    QString longer = twoTitles;
    longer.replace("One", "One more");
    EXPECT_FALSE(refresh(map, longer)); // no rebuild, yet the offsets moved
    EXPECT_EQ(map.titleselstarts[1], second + 5);
    EXPECT_EQ(map.titletextstarts[1], int(longer.indexOf("Two")));
}

TEST(TitleMap, UntimedTitlesNeverInheritFrames)
{
    TitleMap map;
    refresh(map, twoTitles + "\r\r/tc 00:00:05:00 00:00:06:00\rThree");
    // Title 2 loses its timing: its entry must not keep the old frames.
    refresh(map, "/tc 00:00:01:00 00:00:02:00\rOne\r\rTwo\r\r/tc 00:00:05:00 00:00:06:00\rThree");
    EXPECT_EQ(map.titletcstarts[1], 0);
    EXPECT_EQ(map.titletcends[1], 0);
    expectRange(map, 50, 124, -2);
    // The last title is deleted and an untimed one takes its place.
    refresh(map, "/tc 00:00:01:00 00:00:02:00\rOne\r\rTwo\r\rnone");
    EXPECT_EQ(map.titletcstarts[2], 0);
    expectRange(map, 125, 149, -2);
}

TEST(TitleMap, AMapBuiltAgainHoldsNothingOfTheListBefore)
{
    // In order, in order with an untimed title, adjacent, against order,
    // overlapping: each built fresh and over a map that held another list.
    const QStringList lists = {
        twoTitles,
        "/tc 00:00:01:00 00:00:02:00\rA\r\rnone\r\r/tc 00:00:03:00 00:00:04:00\rC",
        "/tc 00:00:01:00 00:00:02:00\rA\r\r/tc 00:00:02:00 00:00:03:00\rB",
        reversed,
        "/tc 00:00:01:00 00:00:03:00\rA\r\r/tc 00:00:02:00 00:00:04:00\rB",
        "/tc 00:00:06:00 00:00:05:00\rE\r\r/tc 00:00:01:00 00:00:02:00\rA",
    };
    const QString before = "/tc 00:10:00:00 00:10:02:00\rLong\r\r/tc 00:00:00:10 00:00:08:00\rWide";
    for (const QString &list : lists) {
        TitleMap fresh;
        refresh(fresh, list);
        for (const QString &earlier : {before, reversed}) {
            TitleMap reused;
            refresh(reused, earlier);
            refresh(reused, list);
            EXPECT_EQ(reused.titlemap, fresh.titlemap) << list.toStdString() << " after " << earlier.toStdString();
        }
    }
}

TEST(TitleMap, BlockWithoutTextHasItsTextStartAtItsEnd)
{
    TitleMap map;
    refresh(map, "Hello there\r\r/tc 00:00:01:00 00:00:02:00");
    EXPECT_EQ(map.titletextstarts[1], 13 + 27);
}

TEST(TitleMap, CaretLookups)
{
    TitleMap map;
    refresh(map, "abc\r\rdef\r\rghi"); // blocks start at 0, 5 and 10
    const struct {
        int caret;
        int first;
    } cases[] = {{0, 1}, {3, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {13, 3}, {99, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(map.firstSelectedTitle(c.caret), c.first) << c.caret;
    EXPECT_EQ(map.lastSelectedTitle(4), 1);
    EXPECT_EQ(map.lastSelectedTitle(5), 2);
    EXPECT_EQ(map.lastSelectedTitle(-1), 1);

    EXPECT_TRUE(map.titleInSelection(1, 0, 4));
    EXPECT_FALSE(map.titleInSelection(2, 0, 4));
    EXPECT_TRUE(map.titleInSelection(2, 3, 5));
    EXPECT_TRUE(map.titleInSelection(3, 12, 12));
    EXPECT_FALSE(map.titleInSelection(4, 0, 20));
    EXPECT_FALSE(map.titleInSelection(-1, 0, 20));
}

TEST(TitleMap, AnEmptyLineStartMovesTheSelectableStart)
{
    TitleMap map;
    refresh(map, "abc\r\r\rdef");
    EXPECT_EQ(map.titlesources, (QStringList{"abc\r", "def"}));
    EXPECT_EQ(map.titleselstarts, (QList<qint32>{1, 6}));
}

TEST(TitleMap, FrameLookups)
{
    TitleMap map;
    refresh(map, "/tc 00:00:04:00 00:00:08:00\rOne\r\r/tc 00:00:10:00 00:00:12:00\rTwo"); // 100-200, 250-300
    const struct {
        int frame;
        int select;
        std::optional<int> next;
        std::optional<int> nextCut;
        int previousCut;
    } cases[] = {
        {220, 1, 2, 250, 199},
        {150, 1, 2, 200, 99},
        {50, 1, 1, 100, 0},
        {260, 2, 3, 300, 249},
        {-5, 0, std::nullopt, 100, 0},
        {20300, 0, std::nullopt, 20200, 299},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(map.selectionTitleAt(c.frame), c.select) << c.frame;
        EXPECT_EQ(map.nextTitleAt(c.frame), c.next) << c.frame;
        EXPECT_EQ(map.nextCut(c.frame), c.nextCut) << c.frame;
        EXPECT_EQ(map.previousCut(c.frame), c.previousCut) << c.frame;
    }
}

TEST(TitleMap, LookupsAgainstTimeOrder)
{
    TitleMap map;
    refresh(map, "/tc 00:00:04:00 00:00:08:00\rOne\r\r/tc 00:00:02:00 00:00:03:05\rTwo"); // 100-200, 50-80
    EXPECT_EQ(map.titlemap[10], -1);
    EXPECT_EQ(map.titlemap[90], -3);
    EXPECT_EQ(map.titlemap[250], -2);
    EXPECT_EQ(map.selectionTitleAt(10), 1);
    EXPECT_EQ(map.nextTitleAt(90), 1);
}

TEST(TitleMap, NoTimedTitles)
{
    TitleMap map;
    refresh(map, "a\r\rb");
    EXPECT_EQ(map.lastIndex(), 0);
    EXPECT_EQ(map.nextCut(0), std::nullopt);
    EXPECT_EQ(map.previousCut(5), 0);
    EXPECT_EQ(map.nextTitleAt(0), std::nullopt);
    refresh(map, "");
    EXPECT_EQ(map.titlecount(), 0);
}

} // namespace
