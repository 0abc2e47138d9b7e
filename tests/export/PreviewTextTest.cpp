/*
 * Tests the texts PreviewText makes of export data: a hex dump that reports its progress, and
 * plain text with visible tabs and uniform line ends.
 */
#include "export/PreviewText.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

QByteArray bytes(int from, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out.append(char(from + i));
    return out;
}

QList<int> progressOf(const QByteArray &data)
{
    QList<int> reports;
    PreviewText::hexDump(data, [&](int value) { reports.append(value); });
    return reports;
}

TEST(PreviewText, HexDumpLines)
{
    // A blank follows each pair of bytes and one more precedes the characters, so a full line has
    // two blanks there and a line ending in an odd byte has one.
    struct Case {
        const char *name;
        QByteArray data;
        const char *dump;
    } cases[] = {
        {"empty", {}, ""},
        {"sixteen bytes 0 to 15", bytes(0, 16),
         "000000 0001 0203 0405 0607 0809 0A0B 0C0D 0E0F  ................\n"},
        {"seventeen bytes", bytes(0x41, 17),
         "000000 4142 4344 4546 4748 494A 4B4C 4D4E 4F50  ABCDEFGHIJKLMNOP\n"
         "000010 51 Q\n"},
        {"three bytes", QByteArray("ABC"), "000000 4142 43 ABC\n"},
        {"outside ASCII, and a blank", QByteArray("\x7F\xFF\x1F \x7E", 5), "000000 7FFF 1F20 7E ... ~\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PreviewText::hexDump(c.data).toStdString(), c.dump) << c.name;
}

TEST(PreviewText, OffsetsKeepTheirLastSixDigits)
{
    // The second argument's length sets the width: six digits of 0x1ABCDEF lose the leading 1, so
    // offsets start again from zero after 0xFFFFFF.
    EXPECT_EQ(PreviewText::Hexformat(0x1ABCDEF, QStringLiteral("000000")), QStringLiteral("ABCDEF"));
    EXPECT_EQ(PreviewText::Hexformat(10, QStringLiteral("00")), QStringLiteral("0A"));
    EXPECT_EQ(PreviewText::Hexformat(0x1FF, QStringLiteral("00")), QStringLiteral("FF"));
}

TEST(PreviewText, ProgressAtEveryTenthLine)
{
    // 320 bytes make twenty lines, with reports at the first and the eleventh; empty data gives
    // none.
    EXPECT_EQ(progressOf(QByteArray(320, 'a')), (QList<int>{0, 40}));
    EXPECT_EQ(progressOf(QByteArray(16, 'a')), (QList<int>{0}));
    EXPECT_TRUE(progressOf({}).isEmpty());
}

TEST(PreviewText, TabsShowAsArrowsAndLineEndsAsLineFeeds)
{
    // The pair \r\n has to count as one line end, or an empty line would part c from d.
    EXPECT_EQ(PreviewText::shown(QStringLiteral("a\tb\rc\r\nd\ne")),
              QStringLiteral("a\u279Db\nc\nd\ne"));
}

} // namespace
