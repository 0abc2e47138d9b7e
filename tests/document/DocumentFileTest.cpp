/*
 * Writes files into a temporary folder, opens them through DocumentFile::opendocument() and checks
 * whether they are accepted, which form was recognised, the message and the state read. The bytes
 * are literals or come from the legacy and XML writers, so both forms pass through the one entry
 * point. Saving a state and opening it again shows what survives storage. The remaining cases are
 * files to be refused: missing ones, things other than regular files, and a file over the size
 * limit.
 */
#include "DocumentStateFixture.h"
#include "TestEnvironment.h"
#include "document/DocumentFile.h"
#include "document/LegacyDocumentFile.h"
#include "document/XmlDocumentFile.h"
#include "platform/InputLimits.h"
#include "platform/ScratchFifo.h"
#include "style/Subtitle.h"
#include "titles/TitleListText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The same screen for every opening, so that differing results come from the file.
const QSize kScreen(1440, 900);

// Uses one fixed name, so a second call in the same folder replaces the earlier file. The bytes
// are flushed when the QFile goes out of scope, before the caller gets to open the reference.
FileRef fileWith(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("doc.crn");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return FileRef(path);
}

// A small document with one known value: "from xml" in the prefix shows that the reader has
// reached the content.
const QByteArray kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict><key>prefix</key>"
                        "<string>from xml</string></xmldict>\n";

// The state of a document saved in the XML form and opened again.
DocumentState savedAndOpened(const DocumentState &state, const QTemporaryDir &dir)
{
    const FileRef file(dir.filePath("saved.crn"));
    // EXPECT and not ASSERT, because ASSERT leaves with a bare return, which a function with a
    // result does not allow.
    EXPECT_TRUE(XmlDocumentFile::SaveToFile(state, Dictionary(), file));
    DocumentState again;
    EXPECT_TRUE(DocumentFile::opendocument(again, file, kScreen).ok);
    return again;
}

} // namespace

// The form and the success are separate answers: a file can be recognised as XML, handed to that
// reader and still be refused.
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
    // The rows with 99 and 100 blanks mark the edge of the search: the mark is recognised if it
    // starts within the bytes 0 to 99, and one blank more leaves the file without a form. Three
    // letters alone are too little for the legacy form.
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
        // A new state for each case, so nothing from an earlier file can remain in it.
        DocumentState s;
        const DocumentReadResult r = DocumentFile::opendocument(s, fileWith(dir, c.bytes), kScreen);
        EXPECT_EQ(r.ok, c.ok) << c.bytes.left(20).toStdString();
        EXPECT_EQ(r.form, c.form) << c.bytes.left(20).toStdString();
        EXPECT_EQ(r.message, c.message) << c.bytes.left(20).toStdString();
    }
}

// XML itself wants its declaration at the very start. Here 4 bytes of blanks, or 8 with a byte
// order mark, stand before it, and the document has to open all the same.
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

TEST(DocumentFile, AMissingFileIsNoDocumentAndAnythingButAFileSaysWhatItIs)
{
    QTemporaryDir dir;
    DocumentState s;
    // A recent file that became a folder, a pipe or a link to a device is
    // never opened, and the message says what it is.
    ScratchFifo fifo(dir.filePath("pipe.crn"));
    // The pipe has to exist, or its row would test a missing file instead.
    ASSERT_TRUE(fifo.made());
    // The link leads to a device: the message gives the name of the link but the kind of its
    // target.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath("device.crn")));
    const QString missing = QStringLiteral("Error no document chosen (Main,OpenDocument)");
    // An empty reference and a path without a file share one message; the last three exist and are
    // told apart by kind.
    const std::pair<FileRef, QString> cases[] = {
        {FileRef(), missing},
        {FileRef(dir.filePath("none.crn")), missing},
        {FileRef(dir.path()),
         QStringLiteral("The file ") + FileRef(dir.path()).name() + QStringLiteral(" could not be read: it is a folder, not a regular file.")},
        {FileRef(fifo.path()),
         QStringLiteral("The file pipe.crn could not be read: it is a named pipe (FIFO), not a regular file.")},
        {FileRef(dir.filePath("device.crn")),
         QStringLiteral("The file device.crn could not be read: it is a character device, not a regular file.")},
    };
    for (const auto &[file, message] : cases) {
        const DocumentReadResult r = DocumentFile::opendocument(s, file, kScreen);
        EXPECT_FALSE(r.ok) << file.path().toStdString();
        EXPECT_EQ(r.message, message) << file.path().toStdString();
    }
    // Opening a pipe for reading normally waits for a writer, so the kind has to be found out
    // without opening the file, or the program could hang.
    EXPECT_FALSE(fifo.opened());
}

TEST(DocumentFile, SuggestedNameAddsTheExtensionOnce)
{
    // The extension is recognised in either case and then left as written. An incomplete one, .cr,
    // counts as part of the name, and an empty name becomes the bare extension.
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

TEST(DocumentFile, WhatADocumentCannotStoreIsDroppedAndTheSavedFileOpensAgain)
{
    QTemporaryDir dir;
    // XML allows none of these four: the first two are excluded code points, and a surrogate
    // without its partner is no character.
    const QChar fffe(0xFFFE), ffff(0xFFFF), high(0xD800), low(0xDC00);
    // A legacy document carries U+FFFE and U+FFFF in its UTF-8 title text.
    DocumentState legacy;
    // A single carriage return separates lines of a title and two separate titles. Only the
    // characters may go; the breaks, and with them the two titles, have to stay.
    legacy.titlelist = QStringLiteral("Eins") + fffe + QStringLiteral("\rline\r\rZwei") + ffff;
    DocumentState opened;
    ASSERT_TRUE(
        DocumentFile::opendocument(opened, fileWith(dir, LegacyDocumentFile::write(legacy)), kScreen).ok);
    EXPECT_EQ(savedAndOpened(opened, dir).titlelist, QStringLiteral("Eins\rline\r\rZwei"));

    // Text that reached a window by other ways: unpaired surrogates in the
    // titles, a control character in a style string.
    DocumentState typed;
    // The high surrogate is followed by a letter and the low one stands alone at the end, so they
    // form no pair and both are dropped.
    typed.titlelist = QStringLiteral("a") + high + QStringLiteral("b\r\rc") + low;
    typed.prefix = QStringLiteral("p") + ffff;
    typed.style->font = QStringLiteral("Liberation\x01 Sans");
    EXPECT_FALSE(XmlDocumentFile::serialise(typed, Dictionary()).contains('\x01'))
        << "filtered when written, not only when read";
    const DocumentState again = savedAndOpened(typed, dir);
    EXPECT_EQ(again.titlelist, QStringLiteral("ab\r\rc"));
    EXPECT_EQ(again.prefix, QStringLiteral("p"));
    EXPECT_EQ(again.style->font, QStringLiteral("Liberation Sans"));
}

TEST(DocumentFile, OverlongLinesAreSplitOnOpeningWithAMessage)
{
    QTemporaryDir dir;
    DocumentState source;
    // With a limit of 10000 this makes 20005 characters, which need at least three lines.
    const QString longLine(InputLimits::maxLineLength * 2 + 5, QLatin1Char('x'));
    source.titlelist = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + longLine + QStringLiteral("\r\rnext");
    const FileRef xml(dir.filePath("long.crn"));
    ASSERT_TRUE(XmlDocumentFile::SaveToFile(source, Dictionary(), xml));
    // Both forms are tried, as the limit has to hold whichever reader has delivered the titles.
    for (const FileRef &file : {xml, fileWith(dir, LegacyDocumentFile::write(source))}) {
        DocumentState s;
        const DocumentReadResult r = DocumentFile::opendocument(s, file, kScreen);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.message, QStringLiteral("Lines longer than 10000 characters were split into lines of "
                                            "10000 characters."));
        for (const QString &line : s.titlelist.split(u'\r'))
            EXPECT_LE(line.size(), InputLimits::maxLineLength);
        // Two breaks in a row would begin a new title, so a long line must be split with single
        // ones.
        EXPECT_EQ(TitleListText::splitBlocks(s.titlelist).size(), 2) << "no title is lost or added";
        // Without the breaks both texts are the same: splitting adds carriage returns and loses no
        // character.
        EXPECT_EQ(QString(s.titlelist).remove(u'\r'), QString(source.titlelist).remove(u'\r'));
    }
}

TEST(DocumentFile, AFileTooLargeToBeADocumentIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.crn");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Begins as a valid document, so that its size is the reason for the refusal and not its
    // content.
    f.write(kXml);
    ASSERT_TRUE(f.resize(InputLimits::maxInputBytes + 1)); // sparse: nothing is written
    f.close();
    DocumentState s;
    const DocumentReadResult r = DocumentFile::opendocument(s, FileRef(path), kScreen);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message,
              QStringLiteral("The file huge.crn is too large to be a document: a document holds at most 64 MB."));
    // The prefix shows that the valid beginning was not read into the state either.
    EXPECT_NE(s.prefix, "from xml");
}
