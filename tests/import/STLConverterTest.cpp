#include "ConverterHarness.h"

#include "import/STLConverter.h"

#include <gtest/gtest.h>

namespace {

QStringList linesOf(const QString &file)
{
    STLConverter converter;
    ConverterHarness::Settings settings;
    ConverterHarness::convert(converter, file, settings);
    return converter.titlelist.titles.value(0).lines;
}

} // namespace

TEST(STLConverter, SwitchesPairWithinEachTextLine)
{
    const struct {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"Hello|World", {"Hello", "World"}},
        {"^IHello^I world", {"<i>Hello</i> world"}},
        {"^bA^b ^bB", {"<b>A</b> <b>B"}},
        {"^iHello|World^i", {"<i>Hello", "World<i>"}},
        {"^b^iX^i^b", {"<b><i>X</i></b>"}},
        {"^uU^U and ^Bb^b", {"<u>U</u> and <b>b</b>"}},
        {" a | |b, c ", {"a", "", "b, c"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(linesOf(QStringLiteral("10:00:01:00 , 10:00:03:00 , ") + QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST(STLConverter, LinesAndFields)
{
    STLConverter converter;
    ConverterHarness::Settings settings;
    EXPECT_EQ(ConverterHarness::convert(converter,
                                        QStringLiteral("$FontName = Arial\n$TapeOffset = true\n// by hand\n\n"
                                                       "10:00:01:00 , 10:00:03:00 , Hello|World\n"
                                                       " $Bold = true\n"
                                                       "10:00:04:00\t10:00:05:00\tA, b\tC\tdropped\n"
                                                       "10:00:06:00,10:00:07:00\tTabs win, here\n"
                                                       "stray word"),
                                        settings),
              QStringLiteral("/file 0001\r/tc 10:00:01:00 10:00:03:00\rHello\rWorld\r\r"
                             "/file 0002\r\r" // the line before its first comma is the in field

                             "/file 0003\r/tc 10:00:04:00 10:00:05:00\rA, b\rC\r\r"
                             "/file 0004\r/tc 10:00:06:00,10:00:07:00 Tabs win, here\r\r"
                             "/file 0005"));
    EXPECT_EQ(converter.titlelist.titles[1].start, QStringLiteral("$Bold = true"));
    EXPECT_EQ(converter.titlelist.titles[4].start, QStringLiteral("stray word"));
    EXPECT_TRUE(converter.titlelist.titles[4].lines.isEmpty());
}
