#include "ConverterHarness.h"

#include "import/SUBCavenaConverter.h"

#include <gtest/gtest.h>

TEST(SUBCavenaConverter, TimecodeLinesHoldInBackslashOut)
{
    const struct {
        const char *rate;
        const char *file;
        const char *dump;
    } cases[] = {
        {"25", "10:00:01:12\\10:00:03:05\nHello\nWorld", "/tc 10:00:01:12 10:00:03:05\rHello\rWorld"},
        {"29.97", "10:00:01:12\\10:00:03:05\nHello", "/tc 10:00:01;12 10:00:03;05\rHello"},
        {"25", "10:00:01.12\\10:00:03.05\nHello", "/tc 10:00:01:12 10:00:03:05\rHello"},
        // A short field, blanks around the backslash: no part of the labels.
        {"25", "10:00:01:12\\10:00:03:05\n10:00:01:1\\10:00:03:05\n10:00:01:12 \\10:00:03:05\n10:00:01:12 \\ 10:00:03:05",
         "/tc 10:00:01:12 10:00:03:05\r\r/tc 10:00:01:01 10:00:03:05\r\r/tc 10:00:01:12 10:00:03:05\r\r"
         "/tc 10:00:01:12 10:00:03:05"},
        // A backslash with digits on both sides opens a title whatever they
        // hold, one with a label past the day skipped; without, it is text.
        {"25", "10:00:01:12\\10:00:03:05\nA\nno digits at all here\\x\n10:00:75:00\\25:00:00:00\nlost\n",
         "/tc 10:00:01:12 10:00:03:05\rA\rno digits at all here\\x"},
        // Comments anywhere; text before the first title is dropped.
        {"25", "before\n* comment\n10:00:01:12\\10:00:03:05\nA\n* between\n*not a comment", "/tc 10:00:01:12 10:00:03:05\rA\r*not a comment"},
        // Letters are no label: the title is skipped.
        {"25", "\u00e9\u00e9:00:01:12\\10:00:03:05\nx", ""},
        {"25", "10:00:01:12\\10:00:03:05\nx\n10:00:0x:12\\10:00:03:05\ny", "/tc 10:00:01:12 10:00:03:05\rx"},
    };
    for (const auto &c : cases) {
        SUBCavenaConverter converter;
        ConverterHarness::Settings settings{QString::fromLatin1(c.rate)};
        EXPECT_EQ(ConverterHarness::convert(converter, QString::fromUtf8(c.file), settings), QString::fromUtf8(c.dump))
            << c.file;
        for (const cTitle &title : converter.titlelist.titles)
            EXPECT_EQ(title.eventnr, -1);
    }
}

// Tags go and the text between them stays: the line "<i>world</i>" is
// "world", not empty.
TEST(SUBCavenaConverter, StripTagsRemovesTagsOnly)
{
    const struct {
        const char *line;
        const char *stripped;
    } cases[] = {
        {"Hello <i>world</i>!", "Hello world!"},
        {"<i>world</i>", "world"},
        {"<font color=\"red\">Red</font> and <b>bold</b>", "Red and bold"},
        {"a > b", "a > b"},
        {"a < b", "a < b"},
        {"a << b >> c", "a <> c"},
        {"", ""},
    };
    SUBCavenaConverter converter;
    for (const auto &c : cases)
        EXPECT_EQ(converter.StripTags(QString::fromUtf8(c.line)), QString::fromUtf8(c.stripped)) << c.line;
}
