/*
 * Feeds a settings part, a column header and event lines to the converter and checks the picture
 * titles that come out. The header decides which field holds which value, and a title is named
 * after its picture file, not after SP_NUMBER. The last test cancels part of the way through and
 * expects the titles read until then.
 */
#include "ConverterHarness.h"

#include "import/SonicSSTConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

namespace {

// Ends with the "##" line and its line end, so whatever a case appends starts with the column
// header. Nothing before "##" may turn up as a title.
const QString settingsPart = QStringLiteral("st_format\t 2\rdirectory\tC:\\\r##\r");

} // namespace

TEST(SonicSSTConverter, EventLinesBecomePictureTitles)
{
    // With the header "SP_NUMBER START", END and FILE_NAME fall back to fields 2 and 3, so 12a.tif
    // is found and its number padded to 0012a. A line too short to reach the file name still gives
    // a title, 0000 without times. A "##" counts as the separator only after a line end; as the
    // very first line it is taken for the header itself, and the real header then becomes an event
    // whose field 3 is the word FILE_NAME.
    ConverterHarness::expectDumps<SonicSSTConverter>({
        {"tab-separated columns",
         settingsPart + QStringLiteral("SP_NUMBER\tSTART\tEND\tFILE_NAME\r0001\t00:00:01:00\t00:00:03:12\t0001.bmp"),
         "/file 0001\r/tc 00:00:01:00 00:00:03:12"},
        {"columns found by name, in any order and case",
         settingsPart + QStringLiteral("file_name start end\rclip.tif 00:00:01:00 00:00:03:12"),
         "/file clip\r/tc 00:00:01:00 00:00:03:12"},
        {"a name the header lacks keeps its default index",
         settingsPart + QStringLiteral("SP_NUMBER START\r7 00:00:01:00 00:00:03:12 12a.tif"),
         "/file 0012a\r/tc 00:00:01:00 00:00:03:12"},
        {"a tab next to a space separates once",
         settingsPart + QStringLiteral("SP_NUMBER \tSTART\tEND\tFILE_NAME\r0001 \t00:00:01:00\t00:00:03:12\t0001.bmp"),
         "/file 0001\r/tc 00:00:01:00 00:00:03:12"},
        {"runs of blanks separate the fields once",
         settingsPart + QStringLiteral("SP_NUMBER START END FILE_NAME\r 0001  00:00:01:00 00:00:03:12  0001.bmp"),
         "/file 0001\r/tc 00:00:01:00 00:00:03:12"},
        {"a file name is cut at its first space",
         settingsPart + QStringLiteral("SP_NUMBER START END FILE_NAME\r0001 00:00:01:00 00:00:03:12 my pic.bmp"),
         "/file my\r/tc 00:00:01:00 00:00:03:12"},
        {"a short line and an empty line",
         settingsPart + QStringLiteral("SP_NUMBER START END FILE_NAME\r0001 00:00:01:00\r\r2 00:00:03:00 00:00:04:00 0002.bmp"),
         "/file 0000\r\r/file 0000\r\r/file 0002\r/tc 00:00:03:00 00:00:04:00"},
        // The file's last line end and the empty lines after it are no events.
        {"the file's end", settingsPart + QStringLiteral("SP_NUMBER START END FILE_NAME\r1 00:00:01:00 00:00:02:00 0001.bmp\r"),
         "/file 0001\r/tc 00:00:01:00 00:00:02:00"},
        {"empty lines and blanks at the file's end",
         settingsPart + QStringLiteral("SP_NUMBER START END FILE_NAME\r1 00:00:01:00 00:00:02:00 0001.bmp\r\r \r\t\r\r"),
         "/file 0001\r/tc 00:00:01:00 00:00:02:00"},
        {"only the part between two ## lines",
         settingsPart + QStringLiteral("SP_NUMBER START END FILE_NAME\r1 00:00:01:00 00:00:02:00 0001.bmp\r##\r"
                                       "2 00:00:03:00 00:00:04:00 0002.bmp"),
         "/file 0001\r/tc 00:00:01:00 00:00:02:00"},
        {"without ##, the first line is the header and every other line a title",
         QStringLiteral("SP_NUMBER START END FILE_NAME\rdirectory C:\\\r1 00:00:01:00 00:00:02:00 0001.bmp"),
         "/file 0000\r\r/file 0001\r/tc 00:00:01:00 00:00:02:00"},
        {"## as the first line has no line end before it",
         QStringLiteral("##\rSP_NUMBER START END FILE_NAME\r1 00:00:01:00 00:00:02:00 0001.bmp"),
         "/file FILE_NAME\r\r/file 0001\r/tc 00:00:01:00 00:00:02:00"},
    });
}

TEST(SonicSSTConverter, CancelKeepsTheTitlesSoFar)
{
    QString text = settingsPart + QStringLiteral("SP_NUMBER START END FILE_NAME");
    // arg() replaces both %1 at once, so number and file name agree on each line.
    for (int i = 1; i <= 15; ++i)
        text += QStringLiteral("\r%1 00:00:01:00 00:00:02:00 %1.bmp").arg(i);
    SonicSSTConverter converter;
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, text, 1), QList<int>{77}); // 33 + 66 x 10 / 15
    // The first report comes at a count of ten, not at the start, and cancelling there keeps
    // exactly the ten titles made by then.
    EXPECT_EQ(converter.titlelist.titles.size(), 10);
    EXPECT_EQ(converter.edls.size(), 1);
}
