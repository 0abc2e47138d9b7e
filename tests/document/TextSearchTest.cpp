/*
 * Checks searching and replace-all against tables of cases, where a row holds the arguments of a
 * call and its expected result. Search positions count whole Unicode characters from 1, and 0
 * means nothing was found. findfunction() may return a position beyond the end of the range, so
 * its result has to go through isHit() before it counts; replaceAll() applies the range itself.
 */
#include "document/TextSearch.h"

#include <gtest/gtest.h>

using namespace TextSearch;

TEST(TextSearch, FindfunctionCases)
{
    struct Case {
        const char *text, *find;
        // Both count from 1 and the end is inclusive. An end of 99 lies past these texts and
        // simply takes in the rest.
        qint32 start, end;
        bool casesensitive;
        qint32 expected;
    };
    // In the first row with a wide character the match is the sixth character; counted in 16-bit
    // units it would be at 8.
    const Case cases[] = {
        {"Hello hello", "hello", 1, 11, false, 1},
        {"Hello hello", "hello", 1, 11, true, 7},
        {"Hello hello", "hello", 2, 11, false, 7},
        {"Hello", "hello", 1, 5, true, 0},       // only in other case
        {"Hello", "HELLO", 1, 5, false, 1},
        {"abc", "b", 0, 3, false, 2},            // start below 1 counts as 1
        {"abc", "b", -7, 3, true, 2},
        {"abc", "a", 2, 3, false, 0},            // no wrapping around
        {"aAa", "Aa", 1, 3, true, 2},            // overlapping occurrences
        {"xAAaa", "aa", 1, 5, true, 4},
        {"AAxaa", "aa", 1, 2, true, 4},          // beyond the end: returned, not a hit
        {"abcde", "de", 1, 4, false, 4},         // begins at the end, runs past it: a hit
        {"abc", "", 1, 3, false, 0},
        {"\u00c4rger \u00e4rger", "\u00e4rger", 1, 11, true, 7},
        // Characters beyond 16 bits count one each.
        {"\U0001F600Ab \U0001F600ab", "ab", 1, 99, true, 6},
        {"\U0001F600Ab \U0001F600ab", "ab", 1, 99, false, 2},
        {"\U0001F600ab\U0001F600ab", "ab", 3, 99, false, 5},
        {"\U0001F600AB\U0001F600Ab\U0001F600ab", "ab", 1, 4, true, 5},
        {"\U0001F600AB\U0001F600Ab\U0001F600ab", "ab", 1, 9, true, 8},
    };
    for (const Case &c : cases) {
        const qint32 found = findfunction(QString::fromUtf8(c.text), QString::fromUtf8(c.find),
                                          c.start, c.end, c.casesensitive);
        EXPECT_EQ(found, c.expected) << c.text << " / " << c.find;
    }
    // A hit is a position from 1 up to and including the end. Just the first character is
    // measured, so a match at 4 with end 4 counts even if it runs on past it.
    EXPECT_FALSE(isHit(4, 2));
    EXPECT_FALSE(isHit(0, 5));
    EXPECT_TRUE(isHit(4, 4));
}

TEST(TextSearch, ReplaceAllCounts)
{
    struct Case {
        const char *text, *find;
        qint32 start, end;
        bool casesensitive;
        const char *replacement, *expected;
        // The selection to set afterwards, its start counted from 0. After a replacement it is
        // empty and sits at the range's new end: range 5 to 15 loses two characters and gives 13.
        // With no replacement it covers the range, so 2 to 3 gives start 1 and length 2.
        qint32 count, selStart, selLength;
    };
    // Matches do not overlap: "aa" in "aaaa" is replaced at 1 and 3, not at 2, which makes two
    // replacements.
    const Case cases[] = {
        {"aaaa", "aa", 1, 4, true, "b", "bb", 2, 2, 0},
        {"aaaa", "aa", 1, 4, false, "b", "bb", 2, 2, 0},
        {"AaaA", "aa", 1, 4, false, "x", "xx", 2, 2, 0},
        {"AaaA", "aa", 1, 4, true, "x", "AxA", 1, 3, 0},
        // Only occurrences lying wholly in the range.
        {"abcde", "de", 1, 4, false, "X", "abcde", 0, 0, 4},
        {"one two one two", "one", 5, 15, false, "1", "one two 1 two", 1, 13, 0},
        {"abc", "z", 2, 3, false, "y", "abc", 0, 1, 2},
        // An end before the start is an empty range.
        {"abc", "b", 3, 0, false, "y", "abc", 0, 2, 0},
        {"abc", "", 1, 3, false, "y", "abc", 0, 0, 3},
        {"ab", "b", 1, 99, false, "\u00e9\u00e9", "a\u00e9\u00e9", 1, 3, 0},
        {"\U0001F600ab\U0001F600AB", "ab", 1, 99, false, "x", "\U0001F600x\U0001F600x", 2, 4, 0},
        {"\U0001F600ab\U0001F600ab", "ab", 4, 6, true, "\U0001F601", "\U0001F600ab\U0001F600\U0001F601", 1, 5, 0},
        {"\U0001F600ab\U0001F600ab", "b", 4, 5, true, "x", "\U0001F600ab\U0001F600ab", 0, 3, 2},
    };
    for (const Case &c : cases) {
        const ReplaceAllResult r = replaceAll(QString::fromUtf8(c.text), QString::fromUtf8(c.find),
                                              c.start, c.end, c.casesensitive,
                                              QString::fromUtf8(c.replacement));
        EXPECT_EQ(r.text, QString::fromUtf8(c.expected)) << c.text << " / " << c.find;
        EXPECT_EQ(r.count, c.count) << c.text << " / " << c.find;
        EXPECT_EQ(r.selStart, c.selStart) << c.text << " / " << c.find;
        EXPECT_EQ(r.selLength, c.selLength) << c.text << " / " << c.find;
    }
}
