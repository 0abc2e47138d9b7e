/*
 * Feeds Avid DS subtitle lists to DSConverter and compares the result with the program's own
 * title-list text. The table test passes small lists whose lines end in a carriage return and
 * whose titles are parted by an empty line. The later tests call the converter directly: one
 * counts progress reports and stops a run early, the other reads back what the exporter wrote.
 */
#include "ConverterHarness.h"
#include "export/ExportFixture.h"

#include "import/DSConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(DSConverter, Lists)
{
    // The empty line after the marker matters: a title in the marker's own block is lost, as a
    // case below shows.
    const QString begin = QStringLiteral("<begin subtitles>\r\r");
    // Each row holds a name, the input and the expected dump. A timing line needs two timecodes:
    // with one, as in "00:00:05:00\rC", the title keeps its text but gets no /tc line. With three
    // line ends, two part the titles and the third leaves an empty first line in the next block,
    // so its timing line stays as text.
    ConverterHarness::expectDumps<DSConverter>({
        {"empty", "", ""},
        {"one title", begin + "00:00:01:00 00:00:03:12\rHello\rWorld\r\r<end subtitles>",
         "/file 0001\r/tc 00:00:01:00 00:00:03:12\rHello\rWorld"},
        {"the header is not read", "Title: x\r@ style\r00:00:00:01 00:00:00:02\rno\r\r" + begin +
                                       "00:00:01:00 00:00:03:12\rA\r\r<end subtitles>\r\r00:00:04:00 00:00:05:00\rlost",
         "/file 0001\r/tc 00:00:01:00 00:00:03:12\rA"},
        {"no begin marker", "00:00:01:00 00:00:03:12\rA\r\rB", ""},
        {"no end marker", begin + "00:00:01:00 00:00:03:12\rA", "/file 0001\r/tc 00:00:01:00 00:00:03:12\rA"},
        {"a title on the marker's own block is lost",
         "<begin subtitles>\r00:00:01:00 00:00:02:00\rA\r\r00:00:03:00 00:00:04:00\rB",
         "/file 0001\r/tc 00:00:03:00 00:00:04:00\rB"},
        {"timecode fields, blanks beside them no part of them",
         begin + " 00:00:01:00  00:00:02:00\rA\r\r00:00:03:00 00:00:04:00 c\rB\r\r00:00:05:00\rC",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\r\r/file 0002\r/tc 00:00:03:00 00:00:04:00\rB\r\r/file 0003\rC"},
        {"three line ends", begin + "00:00:01:00 00:00:02:00\rA\r\r\r00:00:03:00 00:00:04:00\rB",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\r\r/file 0002\r00:00:03:00 00:00:04:00\rB"},
        {"a timing line alone a title without text, an empty block none",
         begin + "00:00:01:00 00:00:02:00\r\r00:00:03:00 00:00:04:00\rC\r\r\r\r00:00:05:00 00:00:06:00\r  E  ",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\r\r/file 0002\r/tc 00:00:03:00 00:00:04:00\rC\r\r"
         "/file 0003\r/tc 00:00:05:00 00:00:06:00\r  E  "},
        {"markers in any case, a second begin ends the section",
         "<BEGIN Subtitles>\r\r00:00:01:00 00:00:02:00\rA\r\r<begin subtitles>\r\r00:00:03:00 00:00:04:00\rB",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA"},
        // A marker is the list's only on a line of its own, blanks beside it.
        {"a marker inside a line of text is text",
         begin + "00:00:01:00 00:00:02:00\rsay <end subtitles> now\r\r00:00:03:00 00:00:04:00\rB\r\r  <end subtitles> \r\rC",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rsay <end subtitles> now\r\r/file 0002\r/tc 00:00:03:00 00:00:04:00\rB"},
        {"an end marker before the last is text of its title",
         begin + "00:00:01:00 00:00:02:00\rA\r  <END SUBTITLES>  \r\r00:00:03:00 00:00:04:00\rB\r\r<end subtitles>\rC",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\r  <END SUBTITLES>  \r\r/file 0002\r/tc 00:00:03:00 00:00:04:00\rB"},
        {"a begin marker inside the header's text opens nothing",
         "Title: <begin subtitles> of the film\r\r" + begin + "00:00:01:00 00:00:02:00\rA",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA"},
    });
}

TEST(DSConverter, ProgressAndCancel)
{
    // No empty line follows the marker here because each title appended below brings its own.
    QString list = QStringLiteral("<begin subtitles>");
    for (int i = 1; i <= 20; ++i)
        list += QStringLiteral("\r\r00:00:01:00 00:00:02:00\rT%1").arg(i);
    DSConverter converter;
    // With 0 the run goes through to the end, and its twenty titles give exactly two reports.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, list, 0), (QList<int>{66, 99}));
    DSConverter cancelled;
    ConverterHarness::convertCancellingAt(cancelled, list, 1);
    // Stopping at the first report keeps the ten titles read by then, half of the list.
    EXPECT_EQ(cancelled.titlelist.titles.size(), 10);
    // The edit list is still made for a run cut short.
    EXPECT_EQ(cancelled.edls.size(), 1);
}

// What the program's Avid DS exporter writes reads back.
TEST(DSConverter, RoundTripOfTheExporter)
{
    const QString list = QStringLiteral("/tc 10:00:01:12 10:00:03:00\rHello\rworld\r\r/tc 10:00:04:00 10:00:06:24\rCaf\u00E9");
    const QByteArray bytes = ExportFixture::exportBytes(QStringLiteral("Avid DS"), ExportFixture::document(list));
    DSConverter converter;
    Settings settings;
    // The dump numbers the titles itself, so /file lines appear that the source list lacks. The
    // accented letter comes back intact only if the exporter's bytes are UTF-8.
    EXPECT_EQ(ConverterHarness::convert(converter, QString::fromUtf8(bytes), settings),
              QStringLiteral("/file 0001\r/tc 10:00:01:12 10:00:03:00\rHello\rworld\r\r"
                             "/file 0002\r/tc 10:00:04:00 10:00:06:24\rCaf\u00E9"));
}
