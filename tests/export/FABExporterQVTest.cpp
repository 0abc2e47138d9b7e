/*
 * Runs small tagged title lists through the FAB export and compares the complete output byte for
 * byte. The fixture builds the document and runs the export; the tests set only the picture suffix
 * and the frame size before that. A timed title becomes one line with its picture file, in point,
 * out point, two zero fields, width and height.
 */
#include "ExportFixture.h"

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("FAB");

std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list, const QString &rate = QStringLiteral("25"))
{
    auto document = ExportFixture::document(list, rate);
    // A title without a /file line has its picture named by its number, which with this suffix
    // gives 0001.tif.
    document->titlefiles.suffix = QStringLiteral(".tif");
    return document;
}

TEST(FABFormat, OneLinePerTimedTitleWithoutHeader)
{
    // The untimed title gets no line but still uses up number 2, so the next picture is 0003.tif.
    // CR LF separates the lines and does not follow the last one.
    const QByteArray bytes = ExportFixture::exportBytes(
        label, documentOf("/tc 10:00:01:00 10:00:03:12\rOne\r\rNo time\r\r/tc 10:00:04:00 10:00:05:00\rThree"));
    EXPECT_EQ(bytes, QByteArray("0001.tif 10:00:01:00 10:00:03:12 000 000 720 576\r\n"
                                "0003.tif 10:00:04:00 10:00:05:00 000 000 720 576"));
}

TEST(FABFormat, LinesOfTheTable)
{
    // With the one-hour offset, 23:30:00:00 passes midnight and is written as 00:30:00:00, earlier
    // than its in point.
    const struct {
        const char *why;
        QString list;
        qint32 width, height;
        const char *rate;
        ExportFixture::Options options;
        const char *line;
    } cases[] = {
        {"HD frame", "/tc 00:00:01:00 00:00:02:00\rA", 1920, 1080, "25", {},
         "0001.tif 00:00:01:00 00:00:02:00 000 000 1920 1080"},
        {"small frame padded to three digits", "/tc 00:00:01:00 00:00:02:00\rA", 96, 48, "25", {},
         "0001.tif 00:00:01:00 00:00:02:00 000 000 096 048"},
        {"drop frame", "/tc 00:01:00:02 00:01:00:05\rA", 720, 480, "29.97 DF", {},
         "0001.tif 00:01:00;02 00:01:00;05 000 000 720 480"},
        {"offset applied, wrapping into one day", "/tc 00:00:01:00 23:30:00:00\rA", 720, 576, "25",
         {{"applyoffset", true}, {"applyoffsetvalue", "01:00:00:00"}},
         "0001.tif 01:00:01:00 00:30:00:00 000 000 720 576"},
        {"a name with spaces, unquoted", "/tc 00:00:01:00 00:00:02:00\r/file my pic\rA", 720, 576, "25",
         {{"lineending", "Macintosh"}, {"textencoding", "MacRoman"}},
         "my pic.tif 00:00:01:00 00:00:02:00 000 000 720 576"},
    };
    for (const auto &c : cases) {
        auto document = documentOf(c.list, QString::fromLatin1(c.rate));
        document->style->width = c.width;
        document->style->height = c.height;
        EXPECT_EQ(ExportFixture::exportBytes(label, document, c.options), QByteArray(c.line)) << c.why;
    }
}

TEST(FABFormat, WithoutTimedTitlesNothingToSave)
{
    ExportSession session;
    const ExportSession::Result result = ExportFixture::preview(session, label, documentOf("Untimed"));
    EXPECT_EQ(result.status, ExportSession::Status::Empty);
    EXPECT_EQ(session.saveChoice().name, "Film.txt");
}

} // namespace
