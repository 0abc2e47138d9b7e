#include "titles/SoftBreaks.h"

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
