/*
 * Checks the Corantine 1.1 binary document byte by byte: a header, a directory of offsets, then
 * the window numbers, counted strings, style block and text it points to. One sample document and
 * one set of window positions feed a directly built exporter, the document reader and an export
 * session. Their results can therefore be compared with each other as well as with the expected
 * layout.
 */
#include "ExportFixture.h"
#include "document/LegacyDocumentBytes.h"

#include "document/DocumentState.h"
#include "document/LegacyDocumentFile.h"
#include "export/Corantine110ExporterQV.h"
#include "support/XMLDictionary.h"

#include <gtest/gtest.h>

namespace {

using namespace LegacyDocumentBytes;

// A directory entry is 12 bytes, high byte first; its last field is the offset from the start of
// the file where the data begins.
QByteArray entry(qint32 tag, qint32 type, qint32 count, qint32 value)
{
    return be16(tag) + be16(type) + be32(count) + be32(value);
}

// The six numbers all differ, so two swapped fields would show up in the expected bytes.
ExportApplicationFacts positions()
{
    ExportApplicationFacts application;
    application.settingsleft = 5;
    application.settingstop = 6;
    application.monitorleft = 7;
    application.monitortop = 8;
    application.findleft = 9;
    application.findtop = 10;
    return application;
}

// Holds a negative left edge, a two-byte character and a comment after the title, all of which
// must survive the export and the reading back.
std::shared_ptr<StoredDocumentFacts> sampleDocument()
{
    auto document = ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rH\u00e9\r\r// note"));
    document->geometry = QRect(-20, 40, 800, 600);
    document->exportformat = QStringLiteral("PNG");
    document->folderpath = QStringLiteral("/x");
    document->pagesetup = QStringLiteral("ps");
    document->style->setstandard(QStringLiteral("NTSC"));
    document->style->size = 44;
    document->style->bold = true;
    return document;
}

// An exporter as the export window leaves it after choosing the document.
struct Exporter : Corantine110ExporterQV {
    // The style is cloned before the window pointer is moved into documentfacts, since window is
    // empty after the move.
    explicit Exporter(std::shared_ptr<const ExportDocumentFacts> window)
    {
        style = std::make_shared<Subtitle>();
        style->clone(*window->documentStyle());
        documentfacts = std::move(window);
        application = positions();
    }
};

TEST(Corantine110Format, TheBytesOfTheLayout)
{
    const auto document = sampleDocument();
    const QByteArray text = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rH\u00e9\r\r// note").toUtf8();
    // Lengths of the three strings; a longer string shifts the offset of all the data that follows
    // it.
    const qint32 a = 3, b = 2, c = 2; // "PNG", "/x", "ps"
    // The header fills 20 bytes, the offset it names itself. The count, ten 12-byte entries and 12
    // zero bytes then lead to 20 + 2 + 120 + 12 = 154, the first data offset. From 174 on, a
    // counted string takes one byte more than its text and the style block takes 320, so the
    // folder path starts at 174 + 1 + a + 320 = 495 + a.
    const QByteArray expected = QByteArray("CRNQCRTD") + be16(3) + be32(20) + QByteArray(6, '\0') + be16(10)
        + entry(256, 3, 4, 154) + entry(257, 3, 2, 162) + entry(258, 3, 2, 166) + entry(259, 3, 2, 170)
        + entry(271, 2, 1, 174) + entry(512, 10, 1, 175 + a) + entry(513, 2, 1, 495 + a)
        + entry(514, 2, 1, 496 + a + b) + entry(1025, 2, 1, 497 + a + b + c) + entry(1026, 18, 1, 502 + a + b + c)
        + QByteArray(12, '\0')
        + QByteArray("\xff\xec") + be16(40) + be16(800) + be16(600) + be16(5) + be16(6) + be16(7) + be16(8)
        + be16(9) + be16(10) + counted("PNG") + document->style->backup() + counted("/x") + counted("ps")
        + counted("utf8") + be32(qint32(text.size())) + text;
    ASSERT_EQ(text.size(), 40); // the "é" counts two bytes
    EXPECT_EQ(Exporter(document).Export(), expected);
    EXPECT_EQ(expected.size(), 506 + a + b + c + text.size());
}

TEST(Corantine110Format, AnEmptyDocument)
{
    auto document = ExportFixture::document(QString());
    const QByteArray bytes = Exporter(document).Export();
    // With the strings and the text empty, what remains is the fixed part: their count bytes, the
    // style block, the encoding name and a zero text length.
    ASSERT_EQ(bytes.size(), 506);
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x04utf8") + be32(0)));
    EXPECT_EQ(bytes.mid(22, 12), entry(256, 3, 4, 154));
    EXPECT_EQ(bytes.mid(70, 12), entry(271, 2, 1, 174));
    EXPECT_EQ(bytes.mid(174, 5), QByteArray(1, '\0') + be16(320) + be16(2)); // then the style block

    // Numbers beyond 16 bits keep their low 16 bits.
    document->geometry = QRect(-20, 0, 70000, 10);
    // 70000 - 65536 = 4464, which is 11 70 in hex, and -20 is stored as FF EC. The length 8 is
    // passed because the literal contains zero bytes.
    EXPECT_EQ(Exporter(document).Export().mid(154, 8), QByteArray("\xff\xec\x00\x00\x11\x70\x00\x0a", 8));
}

TEST(Corantine110Format, CountedStringsAreCutAt255BytesOnACharacter)
{
    auto document = ExportFixture::document(QString());
    document->pagesetup = QString(300, u'p');
    // Cutting at 255 bytes would split the é, so the string ends before it at 254, and the z that
    // would still fit is not taken either.
    document->folderpath = QString(254, u'a') + QStringLiteral("\u00e9z"); // é takes bytes 255 and 256
    const QByteArray bytes = Exporter(document).Export();
    // The export format is empty here, so the folder path follows its count byte at 174 and the
    // 320 bytes of style.
    const qsizetype folder = 175 + 320;
    EXPECT_EQ(bytes.mid(folder, 255), counted(QByteArray(254, 'a')));
    const qsizetype pagesetup = folder + 255;
    EXPECT_EQ(bytes.mid(pagesetup, 256), counted(QByteArray(255, 'p')));
    EXPECT_EQ(bytes.size(), 506 + 254 + 255);
}

TEST(Corantine110Format, SameBytesEachRunAndNothingWithoutAWindow)
{
    auto document = sampleDocument();
    Exporter exporter(document);
    // A second run on the same exporter must not add to what the first one left behind.
    const QByteArray first = exporter.Export();
    EXPECT_EQ(exporter.Export(), first);
    EXPECT_EQ(Exporter(document).Export(), first);

    // A run without a window writes nothing, not the last run's document.
    exporter.documentfacts.reset();
    EXPECT_EQ(exporter.Export(), QByteArray());
}

TEST(Corantine110Format, TheDocumentReaderReadsItBack)
{
    const auto document = sampleDocument();
    DocumentState read;
    ASSERT_TRUE(LegacyDocumentFile::read(read, Exporter(document).Export(), QSize(1440, 900)).ok);
    EXPECT_EQ(QRect(read.mainleft, read.maintop, read.mainwidth, read.mainheight), document->geometry);
    EXPECT_EQ(read.exportformat, document->exportformat);
    Subtitle blockOnly; // what the block holds of the style
    // The expected style passes through the same block, so that settings the block does not hold
    // cannot make the comparison fail.
    blockOnly.restore(document->style->backup());
    EXPECT_EQ(XMLDictionary::ExportXMLString(read.style->BackupToDict()),
              XMLDictionary::ExportXMLString(blockOnly.BackupToDict()));
    EXPECT_EQ(read.style->size, 44);
    EXPECT_TRUE(read.style->bold);
    EXPECT_EQ(read.folderpath, document->folderpath);
    EXPECT_EQ(QString::fromUtf8(read.pagesetup), document->pagesetup);
    EXPECT_EQ(read.titlelist, document->titlelist);
}

TEST(Corantine110Format, PreviewedAsABinaryDocument)
{
    ExportSession session;
    // The session needs the same positions as the Exporter struct, or the two outputs would differ
    // in the window numbers.
    session.SetApplicationFacts(positions());
    const ExportSession::Result result = ExportFixture::preview(session, QStringLiteral("Corantine 1.1"), sampleDocument());
    ASSERT_EQ(result.status, ExportSession::Status::Done);
    EXPECT_TRUE(result.binary);
    // The sample document is built anew, so the bytes depend on its contents and not on a
    // particular object.
    EXPECT_EQ(result.bytes, Exporter(sampleDocument()).Export());
    TitleExporterQV &exporter = *session.exporter();
    EXPECT_EQ(exporter.GetDefaultName(), QStringLiteral("Film 110.crn"));
    EXPECT_EQ(exporter.GetCreator(), QStringLiteral("CRNQ"));
    EXPECT_EQ(exporter.GetType(), QStringLiteral("CRTD"));
    EXPECT_FALSE(exporter.GetDefaultDict().has_value());
}

} // namespace
