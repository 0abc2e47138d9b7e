#include "rtf/RtfModule.h"
#include "support/RAMstream.h"

#include <gtest/gtest.h>

namespace {
RAMstream streamOf(const QByteArray &bytes)
{
    RAMstream s(0, 1);
    s.Write(bytes);
    s.Position(0);
    return s;
}
} // namespace

TEST(RtfModule, ParseCommandCases)
{
    struct Case {
        const char *input;   // what follows the backslash
        const char *word;
        qint32 number;       // the number before the call is 77
        int left;            // bytes left in the stream afterwards
    };
    const Case cases[] = {
        {"b", "b", 1, 0},               // word at the end of input
        {"b0", "b", 0, 0},
        {"li-720 x", "li", -720, 1},    // one blank swallowed
        {"fs12-3\\", "fs", 12, 3},      // a minus after digits is the delimiter, put back
        {"fs--3", "fs", 0, 2},
        {"fs- ", "fs", 0, 0},           // a lone minus gives 0
        {"par  x", "par", 1, 2},        // only the first blank is swallowed
        {"par{", "par", 1, 1},
        {"PAR\r\n", "PAR", 1, 2},
        {"'e9x", "'", 0xE9, 1},
        {"'E9", "'", 0xE9, 0},
        {"'ex", "'", 0xE, 0},           // one hex digit, the other byte consumed
        {"'zz", "'", 0, 0},             // no hex digit
        {"'a", "'", 0xA, 0},            // cut off by the end of input
        {"'", "'", 0, 0},
        {"~", "~", 77, 0},              // a control symbol keeps the number
        {"\\", "\\", 77, 0},
        {"\n", "\n", 77, 0},
        {"1", "1", 77, 0},
        {"", "", 1, 0},                 // a backslash as the last byte
        {"u99999999999 ", "u", 2147483647, 0},
        {"u-99999999999", "u", -2147483647 - 1, 0},
    };
    for (const Case &c : cases) {
        RAMstream s = streamOf(QByteArray(c.input));
        QString word = QStringLiteral("old");
        qint32 number = 77;
        RtfModule::RtfParseCommand(s, word, number);
        EXPECT_EQ(word, QString::fromLatin1(c.word)) << c.input;
        EXPECT_EQ(number, c.number) << c.input;
        EXPECT_EQ(s.Length() - s.Position(), c.left) << c.input;
    }
}

TEST(RtfModule, LabelsAndSkippedGroups)
{
    RAMstream label = streamOf("  Times New Roman;rest");
    EXPECT_EQ(RtfModule::RtfParseLabel(label), QStringLiteral("  Times New Roman"));
    EXPECT_EQ(label.Read(4), "rest");
    RAMstream brace = streamOf("Arial}x");
    EXPECT_EQ(RtfModule::RtfParseLabel(brace), QStringLiteral("Arial"));
    EXPECT_EQ(brace.Read(1), "}");

    // Nested groups, escaped braces, hex escapes and binary data do not end the group early.
    RAMstream group = streamOf("a{b\\{}\\'7d\\bin3 }}}}x");
    RtfModule::RtfIgnoreGroup(group);
    EXPECT_EQ(group.Read(1), "x");
    RAMstream negative = streamOf("\\bin-5 abc}x");
    RtfModule::RtfIgnoreGroup(negative);
    EXPECT_EQ(negative.Read(1), "x");
    RAMstream open = streamOf("{never closed");
    RtfModule::RtfIgnoreGroup(open);
    EXPECT_TRUE(open.EOF_());
}

TEST(RtfModule, EscapesCharactersForWriting)
{
    struct Case { char32_t cp; const char *rtf; };
    const Case cases[] = {
        {'a', "a"}, {'\\', "\\\\"}, {'{', "\\{"}, {'}', "\\}"},
        {0xE9, "\\u233 e"}, {0x80, "\\u128 ?"}, {0x2014, "\\u8212 ?"},
        {0xF0B7, "\\u-3913 ?"}, {0x1F600, "\\u-10179 ?\\u-8704 ?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RtfModule::RtfEscape(c.cp), QString::fromLatin1(c.rtf)) << int(c.cp);
}
