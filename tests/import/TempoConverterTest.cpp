#include "ConverterHarness.h"

#include "import/TempoConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(TempoConverter, HeaderLinesAndTheTitlesTheyGive)
{
    struct Case { const char *header; int eventnr; const char *start; const char *ende; };
    const Case cases[] = {
        {"#12\t10.00.01.12\t10.00.03.05", 12, "10:00:01:12", "10:00:03:05"},
        {"#0007\t01:02:03.04\t01:02:05.00", 7, "01:02:03:04", "01:02:05:00"},
        {"#9\t00.00.10.00\t--:--", 9, "00:00:10:00", "--:--"},
        {"#12 10.00.01.12 10.00.03.05", 12, "", ""}, // blanks, not tabs
        {"#", 0, "", ""},
        {"#3\t10.00.01.12\t10.00.03.05\textra", 3, "10:00:01:12", "10:00:03:05"},
    };
    for (const Case &c : cases) {
        TempoConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, QString::fromUtf8(c.header) + QStringLiteral("\rText"), settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.header;
        const cTitle &title = converter.titlelist.titles[0];
        EXPECT_EQ(title.eventnr, c.eventnr) << c.header;
        EXPECT_EQ(title.start, QString::fromUtf8(c.start)) << c.header;
        EXPECT_EQ(title.ende, QString::fromUtf8(c.ende)) << c.header;
        EXPECT_EQ(title.lines, QStringList{QStringLiteral("Text")}) << c.header;
    }
}

TEST(TempoConverter, TextLinesAndDialogueDashes)
{
    struct Case { const char *line; const char *appended; };
    const Case cases[] = {
        {"_Where are you?", "- Where are you?"},
        {"I am here_", "I am here -"},
        {"_Really_", "- Really -"},
        {"_", "-"},
        {"  Hello  ", "Hello"},
        {" _Hi", "- Hi"},
        {"", ""},
        {" #not a header", "#not a header"},
    };
    for (const Case &c : cases) {
        TempoConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, QStringLiteral("#1\ta\tb\r") + QString::fromUtf8(c.line), settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.line;
        EXPECT_EQ(converter.titlelist.titles[0].lines, QStringList{QString::fromUtf8(c.appended)}) << c.line;
    }
}

TEST(TempoConverter, WhereTextLinesGo)
{
    ConverterHarness::expectDumps<TempoConverter>({
        {"lines before the first header are dropped", "Lost\r#1\ta\tb\rKept", "/file 0001\r/tc a b\rKept"},
        {"a header followed by a header has no text", "#1\ta\tb\r#2\tc\td\rX", "/file 0001\r/tc a b\r\r/file 0002\r/tc c d\rX"},
        {"an empty line ends the title before as an empty line", "#1\ta\tb\rX\r\r#2\tc\td\rY",
         "/file 0001\r/tc a b\rX\r\r\r/file 0002\r/tc c d\rY"},
        // A header without a time makes no title; its lines go on to the
        // title before, so nothing is lost.
        {"lines after an untimed header", "#1\ta\tb\rX\r#8\t--:--\t--:--\rY", "/file 0001\r/tc a b\rX\rY"},
        {"no timed header: nothing", "#8\t--:--:--:--\t--:--\rY", ""},
    });
}

TEST(TempoConverter, ProgressOnEveryTenthLineAndCancel)
{
    TempoConverter converter;
    Settings settings;
    settings.apply(converter);
    QStringList lines;
    for (int i = 1; i <= 15; ++i)
        lines << QStringLiteral("#%1\ta\tb").arg(i) << QStringLiteral("Text");
    ConverterHarness::CancelAtReport cancel(converter, 1);
    converter.Convert(ImportContent::fromText(lines.join(QLatin1Char('\r'))), QString());
    EXPECT_EQ(cancel.values, QList<int>{55}); // line 10 of 30
    EXPECT_EQ(converter.titlelist.titles.size(), 5);
    EXPECT_EQ(converter.titlelist.titles[4].lines, QStringList{QStringLiteral("Text")});
    EXPECT_EQ(converter.edls.size(), 1);
}
