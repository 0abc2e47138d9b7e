#include "titles/TitleSplitJoin.h"

#include "TestText.h"

#include "style/Subtitle.h"

#include <gtest/gtest.h>

namespace {

// Where a text is divided: the position (from 1) of the first space at or
// after the middle character, one past the end when there is none; the end
// of the first line for several lines.
TEST(TitleSplitJoin, DivisionPointBoundaries)
{
    const struct {
        const char *text;
        int expected;
    } cases[] = {
        {"We leave at dawn", 9},
        {"ab cdef", 3},            // the middle character is the space
        {"abc defg", 4},           // the middle of an even length
        {"abcd efg", 5},
        {"a bcdefgh", 10},         // a space before the middle only: none
        {"abcdef", 7},             // no blank at all
        {"abc\tdef", 8},           // a tab is not the space looked for
        {"abcdef ", 7},            // a blank at the end
        {" abcdef", 8},            // a blank at the start
        {"  ", 1},
        {" ", 1},
        {"a", 2},
        {"", 1},
        // Characters beyond 16 bits count one each, before the middle and after it.
        {"\U0001F600\U0001F600\U0001F600 \U0001F600\U0001F600", 4},
        {"\U0001F600\U0001F600\U0001F600\U0001F600ab cd", 7},
        {"\U0001F600\U0001F600 \U0001F600\U0001F600\U0001F600\U0001F600", 3},
        {"ab\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600 c", 9},
        {"\U0001F600\U0001F600\U0001F600\U0001F600", 5},
        {"\U0001F600\U0001F600\U0001F600\U0001F600 abcdefgh", 14}, // the space before the middle is passed
        {"line one\rline two", 8},
        {"\U0001F600 x\ry z", 3},
        {"\rabc def", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleSplitJoin::divisionPoint(s(c.text)), c.expected) << c.text;
}

// A long text without blanks is not cut: all of it stays in the first part.
TEST(TitleSplitJoin, ALongTextWithoutBlanksStaysWhole)
{
    const QString text = QString(20000, u'a') + QStringLiteral("\U0001F600");
    const QString block = QStringLiteral("/tc 00:00:10:00 00:00:14:01\r") + text;
    EXPECT_EQ(TitleSplitJoin::divisionPoint(text), 20002);
    const TitleSplitJoin::SplitResult parts = TitleSplitJoin::split(
        block, TitleSplitJoin::divisionPoint(text), QStringLiteral("00:00:11:24"), QStringLiteral("00:00:12:02"),
        std::make_shared<Subtitle>());
    EXPECT_EQ(TitleSplitJoin::fullText(parts.first), text);
    EXPECT_EQ(TitleSplitJoin::fullText(parts.second), QString());
}

} // namespace
