// A reader's text handed to a document: lines that the document's editor
// parts (a line or paragraph separator) or its saved file cleans (U+FFFF
// before a "/"), a cinema text parted by a line break, and a long title with
// a remark past line 31 leave every title's times, picture name and style as
// the file gives them, in the editor and in the file saved and opened again.
#include "ConverterHarness.h"
#include "DocumentWindowsFixture.h"

#include "document/DocumentFile.h"
#include "document/XmlDocumentFile.h"
#include "titles/OneTitle.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"

#include <QTemporaryDir>

namespace {

// What a title of the document shows.
struct ShownTitle {
    QString in;
    QString out;
    QString filename;
    QString text;
};

struct Case {
    const char *label;
    const char *name;
    QString file;
    QList<ShownTitle> titles;
    const char *comment = ""; // of the first title, besides its "/file" and "/tc" lines
};

QString longTitra2()
{
    QString file = QStringLiteral("Header block\n\n12 0001.09-0003.02\n");
    for (int i = 1; i <= 31; ++i)
        file += QStringLiteral("f%1\n").arg(i);
    return file + QStringLiteral("** note\n/tc 00:00:50:00 00:00:51:00\n/style bold\n");
}

QString firstLines()
{
    QStringList lines;
    for (int i = 1; i <= 31; ++i)
        lines << QStringLiteral("f%1").arg(i);
    return lines.join(u'\r');
}

class ReaderTextInADocumentTest : public DocumentWindowsFixture {};

} // namespace

TEST_F(ReaderTextInADocumentTest, EveryTitleKeepsItsTimesNameAndStyle)
{
    const Case cases[] = {
        {"Subrip (.srt)",
         "film.srt",
         QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\na\u2028/tc 00:00:50:00 00:00:51:00\n\uFFFF/style bold\n"
                        "b\u2029/file x.tif\n\n2\n00:00:03,000 --> 00:00:04,000\n\uFFFE/tc 00:00:10:00 00:00:11:00\n"),
         {{"00:00:01:00", "00:00:02:00", "0001", "a\r/tc 00:00:50:00 00:00:51:00\r/style bold\rb\r/file x.tif"},
          {"00:00:03:00", "00:00:04:00", "0002", "/tc 00:00:10:00 00:00:11:00"}}},
        {"DLP Cinema",
         "film.xml",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DCSubtitle Version=\"1.0\"><Font Italic=\"no\">"
                        "<Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
                        "<Text>x&#10;/tc 00:00:50:00 00:00:51:00</Text><Text>y&#13;/style bold</Text></Subtitle>"
                        "</Font></DCSubtitle>\n"),
         {{"00:00:01:00", "00:00:02:00", "0001", "x\r/tc 00:00:50:00 00:00:51:00\ry\r/style bold"}}},
        {"Titra 2",
         "film.txt",
         longTitra2(),
         {{"00:00:01:00", "00:00:02:00", "0012", firstLines() + "\r/tc 00:00:50:00 00:00:51:00\r/style bold"}},
         "/ ** note"},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ImportSession session;
        session.setForDocument(true);
        ASSERT_TRUE(session.setFrameRate(QStringLiteral("25")));
        const ImportStatus status = ConverterHarness::importBytes(session, QString::fromUtf8(c.label), QStringLiteral("UTF-8"),
                                                                  QString::fromUtf8(c.name), c.file.toUtf8());
        ASSERT_EQ(status.outcome, ImportOutcome::Converted);
        Main *window = document(QStringLiteral("imported"));
        window->Titlelist()->fillText(session.titlelist());

        // In the editor.
        const EditTitle *list = window->Titlelist();
        ASSERT_EQ(list->GetAllSources().size(), c.titles.size()) << list->textControl().text().toStdString();
        for (qsizetype i = 0; i < c.titles.size(); ++i) {
            const std::shared_ptr<OneTitle> title = list->GetTitle(qint32(i + 1));
            EXPECT_EQ(title->GetInPoint(), c.titles[i].in);
            EXPECT_EQ(title->GetOutPoint(), c.titles[i].out);
            EXPECT_EQ(title->GetFilename(), c.titles[i].filename);
            EXPECT_EQ(title->GetText(), c.titles[i].text);
            EXPECT_TRUE(title->GetExtraStyle().isEmpty());
            EXPECT_FALSE(title->outputStyle().bold);
        }

        // In the document saved and opened again.
        const FileRef file(dir.filePath(QStringLiteral("saved.crn")));
        ASSERT_TRUE(XmlDocumentFile::SaveToFile(window->documentState(), Dictionary(), file));
        DocumentState opened;
        ASSERT_TRUE(DocumentFile::opendocument(opened, file, QSize(1440, 900)).ok);
        const QStringList blocks = TitleListText::splitBlocks(opened.titlelist);
        ASSERT_EQ(blocks.size(), c.titles.size()) << opened.titlelist.toStdString();
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            const TitleBlock::Content content = TitleBlock::read(blocks[i]);
            EXPECT_EQ(content.timing.in, c.titles[i].in);
            EXPECT_EQ(content.timing.out, c.titles[i].out);
            EXPECT_EQ(content.filename, c.titles[i].filename);
            EXPECT_EQ(content.text, c.titles[i].text);
            EXPECT_TRUE(content.styleLines.isEmpty());
            const QString comment = QStringLiteral("/file %1\r/tc %2 %3").arg(c.titles[i].filename, c.titles[i].in, c.titles[i].out);
            EXPECT_EQ(content.comment, i == 0 && *c.comment ? comment + u'\r' + QString::fromUtf8(c.comment) : comment);
        }
        closeNow(window);
    }
}
