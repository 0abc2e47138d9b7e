#include "titles/SoftBreaks.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

struct CutCase {
    const char *name;
    QString line;
    qsizetype most;
    std::vector<qsizetype> cuts;
};

TEST(SoftBreaks, ALongLineIsCutAfterAPlaceToWrapOrBetweenWholeCharacters)
{
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString mark = QString(QChar(0x0301));
    const CutCase cases[] = {
        {"short enough", QString(8, u'a'), 8, {}},
        {"no place to wrap", QString(20, u'a'), 8, {8, 16}},
        {"a space in the second half", "aaaaa bbbbbbbbbbb", 8, {6, 14}},
        {"a space in the first half only", "a bbbbbbbbbbb", 8, {8}},
        {"a no-break space is none", QString("aaaaa") + QChar::Nbsp + "bbbbbb", 8, {8}},
        {"a surrogate pair kept whole", "aaaaaaa" + pair + "bb", 8, {7}},
        {"a combining mark kept with its letter", "aaaaaaae" + mark + "bb", 8, {7}},
        {"a mark outside the first plane", "aaaaaaab" + QString::fromUcs4(U"\U0001D167") + "cc", 8, {7}},
        {"an emoji with a skin tone", "aaaaaa" + QString::fromUcs4(U"\U0001F44D\U0001F3FD") + "bb", 8, {6}},
        {"a family joined by ZWJ", "aaa" + QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467") + "bb", 8, {3, 11}},
        {"flags pair from the run's start", "a" + QString::fromUcs4(U"\U0001F1E9\U0001F1EA").repeated(2), 8, {5}},
        {"Hangul jamo", "aaaaaaa" + QString::fromUcs4(U"\u1100\u1161\u11A8") + "b", 8, {7}},
        {"Devanagari ka virama ssa", "aaaaaaa" + QString::fromUcs4(U"\u0915\u094D\u0937"), 8, {7}},
        {"no wrap before a mark on a space", "aaaaa " + mark + "bbbbb", 8, {8}},
        {"a cluster longer than a piece", "a" + mark.repeated(12), 8, {8}},
    };
    for (const CutCase &c : cases)
        EXPECT_EQ(SoftBreaks::cuts(c.line, c.most), c.cuts) << c.name;
}

// Where grapheme clusters end in a text read alone, as the widget reads
// each piece.
std::vector<bool> clusterEnds(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    std::vector<bool> ends;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        finder.setPosition(at);
        ends.push_back(finder.isAtBoundary());
    }
    return ends;
}

// Every piece of the line, read alone, has its clusters where the line has
// them, unless a cut parts a cluster begun `reach` units before or more;
// every cut is one that breaksAt() allows, which the editor checks its
// pieces by.
void expectPiecesReadAsTheLine(const QString &line, const std::vector<qsizetype> &cuts, const std::string &name)
{
    const std::vector<bool> whole = clusterEnds(line);
    qsizetype from = 0;
    bool parted = false;
    for (size_t i = 0; i <= cuts.size(); ++i) {
        const qsizetype to = i < cuts.size() ? cuts[i] : line.size();
        ASSERT_LT(from, to) << name;
        EXPECT_FALSE(line[to - 1].isHighSurrogate() && to < line.size() && line[to].isLowSurrogate()) << name << " at " << to;
        EXPECT_TRUE(SoftBreaks::breaksAt(line, to)) << name << " at " << to;
        const bool parts = !whole[size_t(to)];
        const std::vector<bool> alone = clusterEnds(QStringView(line).sliced(from, to - from));
        for (qsizetype at = from + 1; at < to && !parted; ++at)
            ASSERT_EQ(alone[size_t(at - from)], whole[size_t(at)]) << name << ": the piece from " << from << " at " << at;
        parted = parts;
        from = to;
    }
}

TEST(SoftBreaks, ACutIsLookedForWithinTheReachOfAPiecesEnd)
{
    const qsizetype most = SoftBreaks::piece;
    const qsizetype reach = SoftBreaks::reach;
    const QString mark = QString(QChar(0x0301));
    const QString man = QString::fromUcs4(U"\U0001F468");
    const QString zwj = QString(QChar(0x200D));
    const QString family = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString thumb = QString::fromUcs4(U"\U0001F44D\U0001F3FD");
    const QString flag = QString::fromUcs4(U"\U0001F1E9\U0001F1EA");
    const QString choseong = QString(QChar(0x1100));
    // A long cluster: its start, then what joins it, until past the piece's end.
    const auto longCluster = [&](const QString &start, const QString &joined) {
        QString cluster = start;
        while (cluster.size() < reach + 40)
            cluster += joined;
        return cluster;
    };
    struct Case {
        const char *name;
        QString cluster;
        qsizetype begins; // where the cluster begins in a line of letters
        bool whole;       // the cut falls before it, else it is parted
    };
    const Case cases[] = {
        {"marks begun at the reach", longCluster("e", mark), most - reach, true},
        {"marks begun beyond the reach", longCluster("e", mark), most - reach - 1, false},
        {"a ZWJ sequence at the reach", longCluster(man, zwj + man), most - reach, true},
        {"a ZWJ sequence beyond the reach", longCluster(man, zwj + man), most - reach - 1, false},
        {"a ZWJ sequence parted before a pair", longCluster(man, zwj + man), most - reach - 3, false},
        {"marks beyond the first plane parted before a pair",
         longCluster(QString::fromUcs4(U"\U0001F44D"), QString::fromUcs4(U"\U0001D167")), most - reach - 1, false},
        {"a skin tone and marks at the reach", longCluster(thumb, mark), most - reach, true},
        {"a skin tone and marks beyond it", longCluster(thumb, mark), most - reach - 1, false},
        {"a flag and marks at the reach", longCluster(flag, mark), most - reach, true},
        {"Hangul jamo beyond the reach", longCluster(choseong, choseong) + QChar(0x1161), most - reach - 1, false},
        {"a family across the end", family, most - 3, true},
        {"a flag across the end", flag, most - 1, true},
        {"a skin tone across the end", thumb, most - 2, true},
        {"Hangul jamo across the end", QString::fromUcs4(U"\u1100\u1161\u11A8"), most - 1, true},
        {"a mark across the end", "e" + mark, most - 1, true},
    };
    for (const Case &c : cases) {
        const QString line = QString(c.begins, u'a') + c.cluster + QString(most, u'b');
        const std::vector<qsizetype> cuts = SoftBreaks::cuts(line);
        ASSERT_FALSE(cuts.empty()) << c.name;
        if (c.whole)
            EXPECT_EQ(cuts.front(), c.begins) << c.name;
        else
            EXPECT_EQ(cuts.front(), line[most].isLowSurrogate() ? most - 1 : most) << c.name;
        expectPiecesReadAsTheLine(line, cuts, c.name);
    }
}

TEST(SoftBreaks, APieceBeginsWithFlagsPairedAsInTheLine)
{
    const QString family = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString indicators = QString::fromUcs4(U"\U0001F1EA\U0001F1E9");
    const QString mark = QString(QChar(0x0308));
    struct Case {
        const char *name;
        QString line;
        qsizetype most;
    };
    const Case cases[] = {
        {"flags after a family at the end", "aaa" + family + indicators + mark + "bbbbbbbb", 11},
        {"a run of flags after a family", "aaa" + family + indicators.repeated(40), 12},
        {"a run of flags", "a" + indicators.repeated(40), 10},
        {"a run of flags after a pictograph", QString::fromUcs4(U"\U0001F600") + indicators.repeated(3000),
         SoftBreaks::piece},
    };
    for (const Case &c : cases)
        expectPiecesReadAsTheLine(c.line, SoftBreaks::cuts(c.line, c.most), c.name);
}

// Qt reads an emoji after a letter of Devanagari, Tamil, Bengali,
// Gujarati, Gurmukhi, Malayalam, Kannada or Thai with that letter's
// syllables, parted at each UTF-16 unit, and so it reads one before such a
// letter at a paragraph's start, also beyond a run of other emoji longer
// than the reach: a piece ends before such an emoji or after it, as beside a
// Latin letter, and a caret stops nowhere inside it.
TEST(SoftBreaks, AnEmojiBesideALetterOfAScriptQtReadsInSyllablesStaysWhole)
{
    const QStringList letters = {QString(QChar(0x0915)), QString(QChar(0x0BA4)), QString(QChar(0x0995)),
                                 QString(QChar(0x0A95)), QString(QChar(0x0A15)), QString(QChar(0x0D15)),
                                 QString(QChar(0x0C95)), QString(QChar(0x0E01)), QStringLiteral("a")};
    const QStringList emoji = {QString::fromUcs4(U"\U0001F600"), QString::fromUcs4(U"\U0001F44D\U0001F3FD"),
                               QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467"),
                               QString::fromUcs4(U"\u2764\uFE0F"), QString::fromUcs4(U"\U0001F1E9\U0001F1EA"),
                               QString::fromUcs4(U"1\uFE0F\u20E3")};
    // A run of emoji and spaces longer than the reach between the letter and
    // the emoji (Qt parts a flag right after an emoji whatever stands before).
    const QString longRun = (emoji[0] + " ").repeated(SoftBreaks::reach);
    const qsizetype most = 16;
    // The emoji at line[start, end) read whole; the places inside it where
    // Qt's own reading of the line parts it, from which a caret goes on to
    // its edge.
    const auto misreadIn = [&](const QString &line, qsizetype start, qsizetype end, const std::string &name) {
        for (const qsizetype cut : SoftBreaks::cuts(line, most))
            EXPECT_TRUE(cut <= start || cut >= end) << name << " cut at " << cut;
        const std::vector<bool> qtEnds = clusterEnds(line);
        qsizetype misread = 0;
        for (qsizetype at = start + 1; at < end; ++at) {
            EXPECT_FALSE(SoftBreaks::breaksAt(line, at)) << name << " at " << at;
            misread += qtEnds[size_t(at)];
            if (qtEnds[size_t(at)]) {
                EXPECT_EQ(SoftBreaks::caretStop(line, at, true), end) << name << " at " << at;
                EXPECT_EQ(SoftBreaks::caretStop(line, at, false), start) << name << " at " << at;
            }
        }
        for (const qsizetype at : {start, end, end + 1})
            EXPECT_EQ(SoftBreaks::caretStop(line, at, true), at) << name << " at " << at;
        return misread;
    };
    for (const QString &letter : letters) {
        qsizetype misread = 0;
        for (const QString &pictograph : emoji) {
            for (const QString &between : {QString(), longRun}) {
                const std::string name = letter.toStdString() + pictograph.toStdString() + " beside "
                                         + std::to_string(between.size());
                for (qsizetype before = 1; before < most; ++before) {
                    const QString line = QString(before, u'a') + letter + between + pictograph + "y" + QString(2 * most, u'b');
                    const qsizetype start = before + letter.size() + between.size();
                    misread += misreadIn(line, start, start + pictograph.size(), name + " " + std::to_string(before));
                    EXPECT_EQ(SoftBreaks::caretStop(line, before, true), before) << name << " " << before;
                }
                const QString first = between + pictograph + letter + "y" + QString(2 * most, u'b');
                misread += misreadIn(first, between.size(), between.size() + pictograph.size(), name + " first");
            }
        }
        EXPECT_EQ(misread > 0, letter != "a") << letter.toStdString() << ": Qt reads the emoji whole beside a Latin letter";
    }
}

// A line of a million units or a few more: start, then unit again and again.
QString repeated(const QString &start, const QString &unit)
{
    const qsizetype length = 1000000;
    QString line = start;
    line.reserve(length + unit.size());
    while (line.size() < length)
        line += unit;
    return line;
}

TEST(SoftBreaks, CuttingALongLineReadsEachUnitOfItAboutOnce)
{
    const struct {
        const char *name;
        QString line;
    } cases[] = {
        {"a million combining marks", repeated("a", QString(QChar(0x0301)))},
        {"ZWJ sequences", repeated({}, QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467"))},
        {"one ZWJ sequence", repeated(QString::fromUcs4(U"\U0001F468"), QString::fromUcs4(U"\u200D\U0001F468"))},
        {"flags", repeated({}, QString::fromUcs4(U"\U0001F1E9\U0001F1EA"))},
        {"letters", repeated({}, "a")},
    };
    for (const auto &c : cases) {
        const qsizetype before = SoftBreaks::unitsRead();
        const std::vector<qsizetype> cuts = SoftBreaks::cuts(c.line);
        const qsizetype read = SoftBreaks::unitsRead() - before;
        EXPECT_LE(read, c.line.size() + c.line.size() / 8) << c.name;
        ASSERT_GE(cuts.size(), size_t(c.line.size() / SoftBreaks::piece)) << c.name;
        qsizetype from = 0;
        for (const qsizetype cut : cuts) {
            ASSERT_GE(cut - from, SoftBreaks::piece - SoftBreaks::reach) << c.name;
            ASSERT_LE(cut - from, SoftBreaks::piece) << c.name;
            ASSERT_TRUE(SoftBreaks::breaksAt(c.line, cut)) << c.name << " at " << cut;
            from = cut;
        }
    }
}

// Where the caret stands in a paragraph of a million units after a letter
// Qt reads in syllables (as the widget holds a long paste until it is cut
// into pieces): its look back to the letter reads the paragraph about once
// more, and the steps to a cluster's edge are held to the reach, never a
// read of the paragraph each.
TEST(SoftBreaks, ACaretStopReadsItsParagraphAFewTimesAtMost)
{
    const QString thai = QString(QChar(0x0E01));
    const QString joined = QString::fromUcs4(U"\u200D\U0001F468");
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const struct {
        const char *name;
        QString line;
    } cases[] = {
        {"emoji", repeated(thai, emoji)},
        {"emoji with a selector", repeated(thai, QString::fromUcs4(U"\u2764\uFE0F"))},
        {"combining marks", repeated(QString(QChar(0x0915)), QString(QChar(0x0301)))},
        {"one ZWJ sequence", repeated(thai + QString::fromUcs4(U"\U0001F468"), joined)},
        {"ZWJ sequences after emoji", repeated(thai + emoji.repeated(250000) + QString::fromUcs4(U"\U0001F468"), joined)},
        {"flags", repeated(thai, QString::fromUcs4(U"\U0001F1E9\U0001F1EA"))},
    };
    for (const auto &c : cases) {
        const qsizetype size = c.line.size();
        for (const qsizetype at : {qsizetype(3), size / 2 + 1, size / 2 + 2, size - 3}) {
            for (const bool forward : {true, false}) {
                const qsizetype before = SoftBreaks::unitsRead();
                const qsizetype stop = SoftBreaks::caretStop(c.line, at, forward);
                EXPECT_LE(SoftBreaks::unitsRead() - before, 2 * size + 4 * SoftBreaks::reach * SoftBreaks::reach)
                    << c.name << " at " << at;
                EXPECT_LE(std::abs(stop - at), SoftBreaks::reach) << c.name << " at " << at;
            }
        }
    }
}

TEST(SoftBreaks, TheWidgetFormCountsTheBreaksAndTheTextDoesNot)
{
    SoftBreaks breaks;
    const QString line(SoftBreaks::piece * 2 + 10, u'x');
    const QString text = "a\r" + line + "\nb";
    const QString form = breaks.widgetForm(text);
    ASSERT_EQ(breaks.count(), 2);
    EXPECT_EQ(form.size(), text.size() + 2);
    EXPECT_EQ(form.count(QChar::ParagraphSeparator), 4);
    EXPECT_EQ(breaks.textOf(form), QString(text).replace(u'\r', QChar::ParagraphSeparator).replace(u'\n', QChar::ParagraphSeparator));

    const qsizetype cut = 2 + SoftBreaks::piece; // the text index the first break stands before
    EXPECT_EQ(breaks.toWidget(cut - 1), cut - 1);
    EXPECT_EQ(breaks.toWidget(cut), cut + 1); // after the break
    EXPECT_TRUE(breaks.isBreak(cut));
    EXPECT_FALSE(breaks.isBreak(cut + 1));
    EXPECT_EQ(breaks.toText(cut), cut);
    EXPECT_EQ(breaks.toText(cut + 1), cut);
    EXPECT_EQ(breaks.toText(form.size()), text.size());
    for (qsizetype index = 0; index <= text.size(); ++index)
        ASSERT_EQ(breaks.toText(breaks.toWidget(index)), index) << index;
}

TEST(SoftBreaks, AnEditTakesTheBreaksItRemovesAndMovesTheOthers)
{
    struct Case {
        const char *name;
        qsizetype widget, removed, added;
        SoftBreaks::Edit edit;
        std::vector<qsizetype> breaksAfter; // widget positions
    };
    // Breaks before text indices 10 and 20: widget positions 10 and 21.
    const Case cases[] = {
        {"typed before both", 3, 0, 2, {3, 0}, {12, 23}},
        {"typed at a piece's end", 10, 0, 1, {10, 0}, {11, 22}},
        {"typed at a piece's start", 11, 0, 1, {10, 0}, {10, 22}},
        {"the first break removed", 10, 1, 0, {10, 0}, {20}},
        {"both removed with text", 8, 16, 1, {8, 14}, {}},
        {"removed after both", 25, 2, 0, {23, 2}, {10, 21}},
    };
    for (const Case &c : cases) {
        SoftBreaks breaks;
        breaks.add(10);
        breaks.add(21);
        const SoftBreaks::Edit edit = breaks.follow(c.widget, c.removed, c.added);
        EXPECT_EQ(edit.position, c.edit.position) << c.name;
        EXPECT_EQ(edit.removed, c.edit.removed) << c.name;
        std::vector<qsizetype> after;
        for (qsizetype widget = 0; widget < 40; ++widget) {
            if (breaks.isBreak(widget))
                after.push_back(widget);
        }
        EXPECT_EQ(after, c.breaksAfter) << c.name;
    }
}

} // namespace
