/*
 * Checks how lines of blank- or tab-separated fields become titles that carry times and a picture
 * name but no text. The tests go from single lines, through a whole list with header and malformed
 * lines, to a cancelled run. Each drives a converter through ConverterHarness and then reads the
 * title list left in it, so a converter serves one conversion only.
 */
#include "ConverterHarness.h"

#include "import/AdobeEncoreImageConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(AdobeEncoreImageConverter, LinesAndTheTitlesTheyGive)
{
    struct Case { const char *line; const char *start; const char *ende; const char *file; };
    // Blanks and tabs, single or in runs, part the fields, so "picture name.tif" gives only
    // "picture". A short first number is dropped, but "12345" is taken as the in time, which moves
    // every later field up: 00:00:01:00 becomes the out time and 00:00:03:12 the name.
    const Case cases[] = {
        {"1 00:00:01:00 00:00:03:12 Title0001.tif", "00:00:01:00", "00:00:03:12", "Title0001"},
        {"00:00:01:00 00:00:03:12 Title0001.tif", "00:00:01:00", "00:00:03:12", "Title0001"},
        {"12345 00:00:01:00 00:00:03:12 a.tif", "12345", "00:00:01:00", "00:00:03:12"},
        {"3 10:00:00;05 10:00:02;00 b.tif", "10:00:00;05", "10:00:02;00", "b"},
        {"4\t00:00:01:00   00:00:03:12\t\tpicture name.tif", "00:00:01:00", "00:00:03:12", "picture"},
        {"5 00:00:06:00 00:00:07:00 12.tif", "00:00:06:00", "00:00:07:00", "0001"}, // a numbered name gives way to the running number
        {"6 00:00:04:00 00:00:05:00", "00:00:04:00", "00:00:05:00", "0001"}, // no file field: no picture name
    };
    for (const Case &c : cases) {
        AdobeEncoreImageConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, QString::fromUtf8(c.line), settings);
        // Stops the test before titles[0] is read from an empty list.
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.line;
        const cTitle &title = converter.titlelist.titles[0];
        EXPECT_EQ(title.start, QString::fromUtf8(c.start)) << c.line;
        EXPECT_EQ(title.ende, QString::fromUtf8(c.ende)) << c.line;
        EXPECT_EQ(title.filename(), QString::fromUtf8(c.file)) << c.line;
        // The number is counted by the converter, not read from the line: "4" and "6" also give 1.
        EXPECT_EQ(title.eventnr, 1) << c.line;
        EXPECT_TRUE(title.lines.isEmpty()) << c.line;
    }
}

TEST(AdobeEncoreImageConverter, OnlyLinesThatBeginWithADigitCount)
{
    AdobeEncoreImageConverter converter;
    Settings settings;
    const QString text = QStringLiteral(
        "Zone_d'affichage (0,0,720,576)\rR\u00E9pertoire C:\\\r\r; comment\r"
        "1 00:00:01:00 00:00:02:00 first.tif\r"
        "7 00:00:01:00\r"                          // two fields: no title, no number used
        " 2 00:00:03:00 00:00:04:00 blank.tif\r"   // a leading blank: no title
        "\t3 00:00:03:00 00:00:04:00 tab.tif\r"
        "4 00:00:05:00 00:00:06:00\r"              // no file field: its own number names it
        "5 00:00:07:00 00:00:08:00 last.tif");
    EXPECT_EQ(ConverterHarness::convert(converter, text, settings),
              QStringLiteral("/file first\r/tc 00:00:01:00 00:00:02:00\r\r"
                             "/file 0002\r/tc 00:00:05:00 00:00:06:00\r\r"
                             "/file last\r/tc 00:00:07:00 00:00:08:00"));
    // The line says 5, but only titles made are counted, so the third has number 3.
    EXPECT_EQ(converter.titlelist.titles[2].eventnr, 3);
    EXPECT_EQ(converter.edls.size(), 1);
}

TEST(AdobeEncoreImageConverter, ProgressAndCancelOnlyOnLinesThatBeginWithADigit)
{
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << (i == 10 ? QStringLiteral("header") : QStringLiteral("%1 00:00:01:00 00:00:02:00 p.tif").arg(i));
    AdobeEncoreImageConverter converter;
    // Line 10 reports nothing; line 20 does: 33 + 66 x 20 / 30.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, lines.join(QLatin1Char('\r')), 1), QList<int>{77});
    EXPECT_EQ(converter.titlelist.titles.size(), 19);
    // A cancelled run still leaves its one entry here, as a full run does.
    EXPECT_EQ(converter.edls.size(), 1);
}
