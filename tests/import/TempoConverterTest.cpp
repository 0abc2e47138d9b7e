/*
 * Feeds short Tempo texts to TempoConverter and compares the title lists that come out. The first
 * three tests are tables of name, input and expected list, covering header lines, the text under
 * them and where stray lines end up. The last one stops a conversion part way and looks at what
 * the converter object holds then.
 */
#include "ConverterHarness.h"

#include "import/TempoConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(TempoConverter, HeaderLinesAndTheTitlesTheyGive)
{
    // Numbers are padded to four digits, so "#12" gives 0012 and a bare "#" gives 0000. A /tc line
    // appears where both points are times parted by tabs; otherwise the title stays, untimed.
    ConverterHarness::expectDumps<TempoConverter>({
        {"times with points", "#12\t10.00.01.12\t10.00.03.05\rText", "/file 0012\r/tc 10:00:01:12 10:00:03:05\rText"},
        {"a padded number", "#0007\t01:02:03.04\t01:02:05.00\rText", "/file 0007\r/tc 01:02:03:04 01:02:05:00\rText"},
        {"an out point not set: untimed", "#9\t00.00.10.00\t--:--\rText", "/file 0009\rText"},
        {"blanks instead of tabs: no times", "#12 10.00.01.12 10.00.03.05\rText", "/file 0012\rText"},
        {"# alone", "#\rText", "/file 0000\rText"},
        {"further fields are ignored", "#3\t10.00.01.12\t10.00.03.05\textra\rText",
         "/file 0003\r/tc 10:00:01:12 10:00:03:05\rText"},
    });
}

TEST(TempoConverter, TextLinesAndDialogueDashes)
{
    // The fields "a" and "b" are not times, so the title has no /tc line and the expected lists
    // stay short.
    const QString header = QStringLiteral("#1\ta\tb\r");
    const QString title = QStringLiteral("/file 0001\r");
    ConverterHarness::expectDumps<TempoConverter>({
        {"a leading underscore", header + "_Where are you?", title + "- Where are you?"},
        {"a trailing underscore", header + "I am here_", title + "I am here -"},
        {"both", header + "_Really_", title + "- Really -"},
        {"an underscore alone", header + "_", title + "-"},
        {"blanks around", header + "  Hello  ", title + "Hello"},
        {"a blank before the underscore", header + " _Hi", title + "- Hi"},
        {"the file's last line end adds no line", header, QStringLiteral("/file 0001")},
        {"a blank and # make a text line", header + " #not a header", title + "#not a header"},
    });
}

TEST(TempoConverter, WhereTextLinesGo)
{
    // An empty line before a header stays in the title above it: "X", the empty line and the gap
    // between titles add up to three line ends before "/file 0002".
    ConverterHarness::expectDumps<TempoConverter>({
        {"lines before the first header are dropped", "Lost\r#1\ta\tb\rKept", "/file 0001\rKept"},
        {"a header followed by a header has no text", "#1\ta\tb\r#2\tc\td\rX", "/file 0001\r\r/file 0002\rX"},
        {"an empty line ends the title before as an empty line", "#1\ta\tb\rX\r\r#2\tc\td\rY",
         "/file 0001\rX\r\r\r/file 0002\rY"},
        // A header whose points are not set makes an untimed title.
        {"lines after an untimed header", "#1\ta\tb\rX\r#8\t--:--\t--:--\rY", "/file 0001\rX\r\r/file 0008\rY"},
        {"no timed header: untimed titles", "#8\t--:--:--:--\t--:--\rY", "/file 0008\rY"},
    });
}

TEST(TempoConverter, ProgressOnEveryTenthLineAndCancel)
{
    QStringList lines;
    for (int i = 1; i <= 15; ++i)
        lines << QStringLiteral("#%1\ta\tb").arg(i) << QStringLiteral("Text");
    TempoConverter converter;
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, lines.join(QLatin1Char('\r')), 1),
              QList<int>{55}); // line 10 of 30
    EXPECT_EQ(converter.titlelist.titles.size(), 5);
    EXPECT_EQ(converter.titlelist.titles[4].lines, QStringList{QStringLiteral("Text")});
    EXPECT_EQ(converter.edls.size(), 1);
}
