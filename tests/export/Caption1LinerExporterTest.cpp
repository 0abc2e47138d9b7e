/*
 * Reads files in which each line holds a start time and a caption, and compares the title list
 * that comes out. A line gives no end time, so the end is worked out from the time on the next
 * line, less a split distance in frames. Most tests go through readCaptions; those that look at
 * the skipped captions or pass the distance another way build their reader themselves. The
 * expected lists separate lines with carriage returns and titles with an empty line.
 */
#include "ExportFixture.h"

#include "export/Caption1LinerExporter.h"
#include "import/ExporterImportReader.h"

#include <gtest/gtest.h>

namespace {

// The split distance is set on the reader before the import, because the out points are computed
// from it. The default of 3 frames at rate 25 is what the tables below assume unless a row says
// otherwise.
QString readCaptions(const QString &text, const QString &framerate = QStringLiteral("25"), qint32 splitdistance = 3)
{
    Caption1LinerExporter reader;
    reader.application.splitdistance = splitdistance;
    return ExportFixture::importText(reader, text, framerate);
}

TEST(CaptionOnelinerReader, EachCaptionLastsUntilTheNextLessTheSplitDistance)
{
    // Three frames before 10:00:03:00 is 10:00:02:22 at 25 frames. The "//" in the second caption
    // starts a new line of the title, and the blanks around it go.
    EXPECT_EQ(readCaptions("10:00:01:00 First\n10:00:03:00 Second // line\n10:00:05:00 Third"),
              "/file 0001\r/tc 10:00:01:00 10:00:02:22\rFirst\r\r"
              "/file 0002\r/tc 10:00:03:00 10:00:04:22\rSecond\rline\r\r"
              // The last caption has no out point.
              "/file 0003\r/tc 10:00:05:00 \rThird");
}

TEST(CaptionOnelinerReader, Lines)
{
    // The same 3 frames give different ends: before 10:00:02:00 lies 10:00:01:22 at 25 but
    // 10:00:01:27 at 30. At midnight, 00:00:00:01 less 3 wraps round to 23:59:59:23. At 29.97 a
    // computed out point gets the drop frame semicolon, while in points keep the colon they were
    // written with.
    const struct {
        const char *why;
        const char *file;
        const char *framerate;
        const char *list;
    } cases[] = {
        {"a final time without text ends the last caption", "10:00:01:00 A\n10:00:02:00", "25",
         "/file 0001\r/tc 10:00:01:00 10:00:01:22\rA"},
        {"a line without text ends a caption and starts none", "10:00:01:00 A\n10:00:02:00 \n10:00:03:00 B", "25",
         "/file 0001\r/tc 10:00:01:00 10:00:01:22\rA\r\r/file 0002\r/tc 10:00:03:00 \rB"},
        {"empty and blank lines and the final line end are passed over",
         "10:00:01:00 A\r\n\r\n   \r\n10:00:02:00 B\r\n", "25",
         "/file 0001\r/tc 10:00:01:00 10:00:01:22\rA\r\r/file 0002\r/tc 10:00:02:00 \rB"},
        {"pieces are trimmed", "10:00:01:00   one //  two ", "25", "/file 0001\r/tc 10:00:01:00 \rone\rtwo"},
        // Kept, the empty piece would end the title's block before "b".
        {"an empty piece inside the text is left out", "10:00:01:00 a////b", "25",
         "/file 0001\r/tc 10:00:01:00 \ra\rb"},
        {"an empty last piece stays", "10:00:01:00 a//", "25", "/file 0001\r/tc 10:00:01:00 \ra\r"},
        {"the split distance wraps at midnight", "23:59:59:00 Late\n00:00:00:01 Early", "25",
         "/file 0001\r/tc 23:59:59:00 23:59:59:23\rLate\r\r/file 0002\r/tc 00:00:00:01 \rEarly"},
        {"drop frame out points, in points as written", "00:10:00:00 A\n00:10:05:00 B", "29.97",
         "/file 0001\r/tc 00:10:00:00 00:10:04;27\rA\r\r/file 0002\r/tc 00:10:05:00 \rB"},
        {"without an import rate the style's", "10:00:01:00 A\n10:00:02:00", "",
         "/file 0001\r/tc 10:00:01:00 10:00:01:22\rA"},
        {"at 30", "10:00:01:00 A\n10:00:02:00", "30", "/file 0001\r/tc 10:00:01:00 10:00:01:27\rA"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readCaptions(QString::fromUtf8(c.file), QString::fromLatin1(c.framerate)), c.list) << c.why;
}

// A time that is no label, or one past the day, opens no caption: the
// caption is skipped and named, the one before it ends where its end is not
// known.
TEST(CaptionOnelinerReader, ACaptionWhoseTimeIsNoLabelIsSkipped)
{
    // The title column counts captions as they stand in the file, the skipped one included,
    // whereas the /file numbers of the list run on without a gap: B is reported as 2 and C still
    // becomes 0002. The last valid label depends on the rate, 23:59:59:24 at 25 and 23:59:59:29 at
    // 30, and one frame more is refused. For "B // b" only the first piece is reported.
    const struct {
        const char *file;
        const char *framerate;
        const char *list;
        qsizetype title;
        const char *line;
        const char *time;
    } cases[] = {
        {"10:00:01:00 A\n24:00:00:00 B\n10:00:05:00 C\n10:00:06:00", "25",
         "/file 0001\r/tc 10:00:01:00 \rA\r\r/file 0002\r/tc 10:00:05:00 10:00:05:22\rC", 2, "B", "24:00:00:00"},
        {"10:00:01:00 A\n10:00:0x:00 B // b\n10:00:05:00", "25", "/file 0001\r/tc 10:00:01:00 \rA", 2, "B", "10:00:0x:00"},
        {"23:59:59:24 A\n23:59:59:25 B", "25", "/file 0001\r/tc 23:59:59:24 \rA", 2, "B", "23:59:59:25"},
        {"23:59:59:29 A\n23:59:59:30 B", "30", "/file 0001\r/tc 23:59:59:29 \rA", 2, "B", "23:59:59:30"},
        {"25:00:00:00 A\n10:00:01:00 B\n10:00:02:00", "25", "/file 0001\r/tc 10:00:01:00 10:00:01:22\rB", 1, "A",
         "25:00:00:00"},
    };
    for (const auto &c : cases) {
        // The reader is built here because its unreadabletimes are looked at after the import.
        Caption1LinerExporter reader;
        reader.application.splitdistance = 3;
        EXPECT_EQ(ExportFixture::importText(reader, QString::fromUtf8(c.file), QString::fromLatin1(c.framerate)), c.list)
            << c.file;
        // ASSERT stops the test before an empty list is indexed.
        ASSERT_EQ(reader.unreadabletimes.size(), 1) << c.file;
        EXPECT_EQ(reader.unreadabletimes[0].title, c.title) << c.file;
        EXPECT_EQ(reader.unreadabletimes[0].line, QLatin1String(c.line)) << c.file;
        EXPECT_EQ(reader.unreadabletimes[0].time, QLatin1String(c.time)) << c.file;
    }
}

TEST(CaptionOnelinerReader, TheApplicationsSplitDistance)
{
    // A distance of 0 lets a caption end exactly where the next one starts.
    EXPECT_EQ(readCaptions("10:00:01:00 A\n10:00:05:00", "25", 0), "/file 0001\r/tc 10:00:01:00 10:00:05:00\rA");
    // The converter window hands the reader the application's distance.
    ExporterImportReader reader(std::make_unique<Caption1LinerExporter>());
    ImportReaderSetup setup;
    setup.dict.setValue(QStringLiteral("framerate"), QStringLiteral("25"));
    setup.style = std::make_shared<Subtitle>();
    // Here the distance travels in the setup instead of being set on the exporter: 10 frames
    // before 10:00:05:00 is 10:00:04:15.
    setup.splitdistance = 10;
    EXPECT_EQ(reader.Import("10:00:01:00 A\n10:00:05:00", setup), "/file 0001\r/tc 10:00:01:00 10:00:04:15\rA");
}

TEST(CaptionOnelinerReader, LongDigitStringsAreBounded)
{
    // The first number is too large for 64 bits and the second for 32. The test asks only that
    // reading does not throw and leaves the resulting list open.
    EXPECT_NO_THROW(readCaptions("99999999999999999999 A\n99999999999 B"));
}

} // namespace
