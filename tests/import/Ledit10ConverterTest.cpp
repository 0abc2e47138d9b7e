#include "ConverterHarness.h"

#include "import/Ledit10Converter.h"

#include <gtest/gtest.h>

namespace {

QString dumpOf(const QString &text, const char *rate = "25", const QString &italic = QString())
{
    return ConverterHarness::read<Ledit10Converter>(text, rate, italic).dump;
}

// The italic map of text with every character of the given words italic.
QString italicMap(const QString &text, const QStringList &words)
{
    QString map(text.size(), QLatin1Char('P'));
    for (const QString &word : words) {
        const qsizetype at = text.indexOf(word);
        for (qsizetype i = at; i < at + word.size(); ++i)
            map[i] = QLatin1Char('I');
    }
    return map;
}

} // namespace

TEST(Ledit10Converter, TitleLinesInEachForm)
{
    const struct {
        const char *rate;
        const char *file;
        const char *dump;
    } cases[] = {
        {"25", "*1 1000-1050 x", "/file 0001\r/tc 00:00:40:00 00:00:42:00"},
        {"24", "*1 0123.05-0125.10 x", "/file 0001\r/tc 00:01:22:05 00:01:23:18"},
        {"29.97", "*1 10:00:01:00-10:00:03:12 x", "/file 0001\r/tc 10:00:01:00 10:00:03:12"},
        // The in point decides the form of both: an out point of another
        // form cannot be read, never 0; without a "-" no point is set.
        {"25", "*1 100.00-00:01:00:00 x", ""},
        {"25", "*1 1000-00:00:06:00 x", ""},
        {"25", "*1 10:00:01:00-100 x", "/file 0001\r/tc 10:00:01:00 100"},
        {"25", "*1 1000 x", "/file 0001"},
        {"25", "*1 00:00 :03:00-00:00:04:00 x", "/file 0001"},
        // A frame count of a day or more wraps to no label: the title is skipped.
        {"25", "*1 1000-2160000 x", ""},
        {"25", "*1 2159999-2159999 x", "/file 0001\r/tc 23:59:59:24 23:59:59:24"},
        {"25", "*1 10:00:01:00 x", "/file 0001"},
        {"25", "*1\t1000-1050\tx", "/file 0001\r/tc 00:00:40:00 00:00:42:00"},
        // Feet have one ".", a frame count none: other points are labels,
        // blanks beside the "-" no part of them.
        {"25", "*1 00.00.05.00-00.00.06.00 x", "/file 0001\r/tc 00.00.05.00 00.00.06.00"},
        {"25", "*1 00:00:05:00 - 00:00:06:00 x", "/file 0001\r/tc 00:00:05:00 00:00:06:00"},
        {"25", "*1 00:00:05:00 -00:00:06:00 x", "/file 0001\r/tc 00:00:05:00 00:00:06:00"},
        {"25", "*1 1000- 1050 x", "/file 0001\r/tc 00:00:40:00 00:00:42:00"},
        {"25", "*1 00:00:05:00-00:00:06:00 - A line with a dash", "/file 0001\r/tc 00:00:05:00 00:00:06:00"},
        // A sign before the in point is no point: the title is skipped.
        {"25", "*1 -00:00:05:00-00:00:06:00 x", ""},
        // Numbers in the file are not kept; text belongs to the open title
        // only, its empty line left out, as it would end the block.
        {"25", "before\n*5 1000-1050 x\nA\n\n *not a title\n*9 1000-1050\nB\n@\nafter\n*12 1100-1150 y\nC",
         "/file 0001\r/tc 00:00:40:00 00:00:42:00\rA\r *not a title\rB\r\r"
         "/file 0002\r/tc 00:00:44:00 00:00:46:00\rC"},
        {"25", "*1 1000-1050\nlost", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dumpOf(QString::fromUtf8(c.file), c.rate), QString::fromUtf8(c.dump)) << c.file;
}

TEST(Ledit10Converter, ItalicsFromTheMapOfRtfInput)
{
    const QString text = QStringLiteral("*1 1000-1050 x\rHello world\rAll italic\r@\r*2 1100-1150 y\rHello world");
    EXPECT_EQ(dumpOf(text, "25", italicMap(text, {"world", "All italic"})),
              QStringLiteral("/file 0001\r/tc 00:00:40:00 00:00:42:00\rHello <i>world</i>\r<i>All italic</i>\r\r"
                             "/file 0002\r/tc 00:00:44:00 00:00:46:00\rHello world"));
    EXPECT_EQ(dumpOf(text), QStringLiteral("/file 0001\r/tc 00:00:40:00 00:00:42:00\rHello world\rAll italic\r\r"
                                           "/file 0002\r/tc 00:00:44:00 00:00:46:00\rHello world"));
}
