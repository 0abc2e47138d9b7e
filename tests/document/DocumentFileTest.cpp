#include "DocumentStateFixture.h"
#include "TestEnvironment.h"
#include "document/DocumentFile.h"
#include "document/LegacyDocumentFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QSize kScreen(1440, 900);

FileRef fileWith(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("doc.crn");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return FileRef(path);
}

const QByteArray kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict><key>prefix</key>"
                        "<string>from xml</string></xmldict>\n";

} // namespace

TEST(DocumentFile, TellsTheFormsApartByTheirFirstBytes)
{
    QTemporaryDir dir;
    DocumentState legacySource;
    legacySource.prefix = QStringLiteral("-");
    legacySource.exportformat = QStringLiteral("from legacy");
    struct Case {
        QByteArray bytes;
        bool ok;
        DocumentReadResult::Form form;
        const char *message;
    };
    const Case cases[] = {
        {kXml, true, DocumentReadResult::Form::Xml, ""},
        {"\xef\xbb\xbf" + kXml, true, DocumentReadResult::Form::Xml, ""},
        // "<?xml" at byte 99 is handed to the XML reader, which wants it within 80 characters.
        {QByteArray(99, ' ') + kXml, false, DocumentReadResult::Form::Xml, ""},
        {QByteArray(100, ' ') + kXml, false, DocumentReadResult::Form::None,
         "This is not a Corantine Document (Main,OpenDocument)"},
        // Well-formed XML of another program holds none of a document's entries.
        {"<?xml version=\"1.0\"?>\n<svg><key>width</key><integer>3</integer></svg>\n", false,
         DocumentReadResult::Form::Xml, "This is not a Corantine Document (Main,OpenDocument)"},
        {"", false, DocumentReadResult::Form::None,
         "This is not a Corantine Document (Main,OpenDocument)"},
        {"CRN", false, DocumentReadResult::Form::None,
         "This is not a Corantine Document (Main,OpenDocument)"},
        {LegacyDocumentFile::write(legacySource), true, DocumentReadResult::Form::Legacy, ""},
    };
    for (const Case &c : cases) {
        DocumentState s;
        const DocumentReadResult r = DocumentFile::opendocument(s, fileWith(dir, c.bytes), kScreen);
        EXPECT_EQ(r.ok, c.ok) << c.bytes.left(20).toStdString();
        EXPECT_EQ(r.form, c.form) << c.bytes.left(20).toStdString();
        EXPECT_EQ(r.message, c.message) << c.bytes.left(20).toStdString();
    }
}

TEST(DocumentFile, LeadingBlankLinesStillGoToTheXmlReader)
{
    QTemporaryDir dir;
    for (const QByteArray &before : {QByteArray("\n\n  "), QByteArray("\xEF\xBB\xBF\r\n\t\r\n")}) {
        DocumentState s;
        const DocumentReadResult r = DocumentFile::opendocument(s, fileWith(dir, before + kXml), kScreen);
        EXPECT_EQ(r.form, DocumentReadResult::Form::Xml);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(s.prefix, "from xml");
    }
}

TEST(DocumentFile, XmlFormIsReadIntoTheState)
{
    QTemporaryDir dir;
    DocumentState s;
    ASSERT_TRUE(DocumentFile::opendocument(s, fileWith(dir, kXml), kScreen).ok);
    EXPECT_EQ(s.prefix, "from xml");
}

TEST(DocumentFile, AMissingFileIsNoDocument)
{
    QTemporaryDir dir;
    DocumentState s;
    for (const FileRef &file : {FileRef(), FileRef(dir.filePath("none.crn")), FileRef(dir.path())}) {
        const DocumentReadResult r = DocumentFile::opendocument(s, file, kScreen);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Error no document chosen (Main,OpenDocument)");
    }
}

TEST(DocumentFile, SuggestedNameAddsTheExtensionOnce)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Untitled3", "Untitled3.crn"},
        {"Report.CRN", "Report.CRN"},
        {"Report.cr", "Report.cr.crn"},
        {"Report.crn", "Report.crn"},
        {".crn", ".crn"},
        {"", ".crn"},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(DocumentFile::suggestedName(QString::fromUtf8(name)), expected) << name;
}
