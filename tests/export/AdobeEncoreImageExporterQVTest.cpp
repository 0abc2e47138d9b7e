/*
 * Checks the text that the Adobe Encore Image export writes: a line with the display area, a line
 * with the folder, then one line for each title that has both an in and an out time. Each test
 * builds a document from a title list, exports it through ExportFixture and compares bytes or
 * single lines.
 */
#include "ExportFixture.h"

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("Adobe Encore Image");

// Sets the picture suffix that the expected file names end in.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list)
{
    auto document = ExportFixture::document(list);
    document->titlefiles.suffix = QStringLiteral(".tif");
    return document;
}

QStringList linesOf(const std::shared_ptr<StoredDocumentFacts> &document, const ExportFixture::Options &options = {})
{
    // The export has no line end after its last title, so the split gives no empty last item.
    return QString::fromUtf8(ExportFixture::exportBytes(label, document, options)).split(QStringLiteral("\r\n"));
}

TEST(AdobeEncoreImageFormat, HeaderAndOneLinePerTimedTitle)
{
    // The second title has no out time and is skipped, yet the next line is numbered 2 without a
    // gap. That title's /file name replaces the numbered one.
    const QByteArray bytes = ExportFixture::exportBytes(
        label, documentOf("/tc 10:00:01:00 10:00:03:12\rOne\r\r/tc 10:00:04:00\rIn only\r\r"
                          "/tc 10:00:05:00 10:00:06:00\r/file last one\rThree"));
    // The folder keyword's e acute is two bytes of UTF-8.
    EXPECT_EQ(bytes, QByteArray("Zone_d'affichage (0,0,720,576)\r\n"
                                "R\xC3\xA9pertoire C:\\\r\n"
                                "1 10:00:01:00 10:00:03:12 0001.tif\r\n"
                                "2 10:00:05:00 10:00:06:00 last one.tif"));
}

TEST(AdobeEncoreImageFormat, TheHeaderAndNoFileWithoutTimedTitles)
{
    // The two numbers count different things: the line starts with 1, the first exported title,
    // but its picture is 0002 because the untimed title before it counts.
    EXPECT_EQ(ExportFixture::exportBytes(label, documentOf("Untimed\r\r/tc 00:00:01:00 00:00:02:00\rT"),
                                         {{"folderpath", "E:\\subs"}}),
              QByteArray("Zone_d'affichage (0,0,720,576)\r\nR\xC3\xA9pertoire E:\\subs\r\n1 00:00:01:00 00:00:02:00 0002.tif"));
    // A folder of another type counts as missing.
    EXPECT_EQ(linesOf(documentOf("/tc 00:00:01:00 00:00:02:00\rT"), {{"folderpath", true}}).at(1),
              QString::fromUtf8("R\u00E9pertoire "));
    EXPECT_TRUE(ExportFixture::exportBytes(label, documentOf("Untimed"), {{"folderpath", "E:\\subs"}}).isEmpty());
}

TEST(AdobeEncoreImageFormat, NumbersUnpaddedAndTimesWithTheOffset)
{
    QStringList blocks;
    for (int i = 1; i <= 10; ++i)
        blocks << QStringLiteral("/tc 00:00:%1:00 23:30:00:00\rT").arg(i, 2, 10, QLatin1Char('0'));
    // One hour is added to both times, and the end passes midnight: 23:30 becomes 00:30.
    const QStringList lines =
        linesOf(documentOf(blocks.join("\r\r")), {{"applyoffset", true}, {"applyoffsetvalue", "01:00:00:00"}});
    // Two header lines and ten titles, so index 10 is the ninth title.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[10], "9 01:00:09:00 00:30:00:00 0009.tif");
    EXPECT_EQ(lines[11], "10 01:00:10:00 00:30:00:00 0010.tif");
}

TEST(AdobeEncoreImageFormat, TheWholeFrameIsTheDisplayArea)
{
    auto document = documentOf("/tc 00:00:01:00 00:00:02:00\rT");
    document->style->setstandard(QStringLiteral("HD 1080p"));
    EXPECT_EQ(linesOf(document).first(), "Zone_d'affichage (0,0,1920,1080)");
}

} // namespace
