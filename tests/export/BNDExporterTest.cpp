/*
 * Checks the "Blue Ray BDN" format in both directions: title lists are exported to XML bytes, and
 * XML text is read into title lists. Exports start in documentOf, which builds a document from a
 * list, and pass through exportOf; the results are compared whole or by single attributes through
 * attributeOf. Reading goes through importOf, where an ExporterImportReader drives the BNDExporter
 * it was given. In the lists a carriage return ends a line and an empty line separates two titles.
 * The format refers to pictures, so a title's text is never expected back, only its file name and
 * times.
 */
#include "ExportFixture.h"
#include "OutsideTools.h"
#include "XmlLintOracle.h"

#include "export/BNDExporter.h"
#include "import/ExporterImportReader.h"


#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("Blue Ray BDN");

// The suffix decides how the picture names end in the exported file: title 1 becomes "0001.png".
// The tests that name pictures rely on it.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list, const QString &rate = QStringLiteral("25"))
{
    auto document = ExportFixture::document(list, rate);
    document->titlefiles.suffix = QStringLiteral(".png");
    return document;
}

QByteArray exportOf(const std::shared_ptr<StoredDocumentFacts> &document)
{
    return ExportFixture::exportBytes(label, document, {}, ExportFixture::application());
}

// The attribute's value in the file's first element of that name.
QString attributeOf(const QByteArray &bytes, const QString &element, const QString &attribute)
{
    const QString text = QString::fromUtf8(bytes);
    // The blank after the name matters: "<Events " passes over the bare "<Events>" that holds the
    // titles and finds the one with attributes in the description. "<Event>" would not match
    // either.
    const qsizetype start = text.indexOf(u'<' + element + u' ');
    const qsizetype end = text.indexOf(u'>', start);
    const QString tag = text.mid(start, end - start);
    // The leading blank makes the match start at a whole attribute name, so asking for "InTC"
    // cannot hit the end of "FirstEventInTC".
    const qsizetype at = tag.indexOf(u' ' + attribute + QStringLiteral("=\""));
    if (start < 0 || at < 0)
        return QStringLiteral("<none>");
    // The 3 covers the blank before the name and the equals sign and quotation mark after it, so
    // from points at the first character of the value.
    const qsizetype from = at + attribute.size() + 3;
    return tag.mid(from, tag.indexOf(u'"', from) - from);
}

// Reads text as the import side runs the reader, at a frame rate.
QString importOf(ExporterImportReader &reader, const QString &text, const QString &rate = QStringLiteral("25"))
{
    // The rate goes into both the dictionary and the style, and the style gets it before its time
    // code is taken. Keep that order, so that the time code comes from a style that already has
    // the rate.
    ImportReaderSetup setup;
    setup.dict.setValue(QStringLiteral("textencoding"), QStringLiteral("UTF-8"));
    setup.dict.setValue(QStringLiteral("framerate"), rate);
    setup.style = std::make_shared<Subtitle>();
    setup.style->framerate = rate;
    setup.tc = setup.style->GetTimeCode();
    return reader.Import(text, setup);
}

TEST(BNDFormat, TheWholeFile)
{
    SKIP_WITHOUT("xmllint");
    // Two timed titles without a /file line, so the picture names come from the title numbers. The
    // texts "One" and "Two" must not appear in the output.
    const QByteArray bytes =
        exportOf(documentOf("/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:04:00\rTwo"));
    // The line ends are part of what is compared. Header lines end in a bare carriage return,
    // while lines inside and between events end in carriage return plus line feed; after the last
    // event it is a bare carriage return again, and nothing follows "</BDN>".
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"
        "<!-- created by Quoravista Corantine 2.0 -->\r"
        "<BDN Version=\"0.93\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:noNamespaceSchemaLocation=\"BD-03-006-0093b BDN File Format.xsd\">\r"
        "<Description>\r"
        "   <Name Title=\"Film\" Content=\"\"/>\r"
        "   <Language Code=\"eng\"/>\r"
        "   <Format VideoFormat=\"576i\" FrameRate=\"25\" DropFrame=\"false\"/>\r"
        "   <Events LastEventOutTC=\"00:00:04:00\" FirstEventInTC=\"00:00:01:00\" ContentInTC=\"00:00:01:00\" "
        "ContentOutTC=\"00:00:04:00\" NumberofEvents=\"2\" Type=\"Graphic\"/>\r"
        "</Description>\r"
        "<Events>\r"
        "   <Event Forced=\"False\" InTC=\"00:00:01:00\" OutTC=\"00:00:02:00\">\r\n"
        "      <Graphic Width=\"720\" Height=\"576\" X=\"0\" Y=\"0\">0001.png</Graphic>\r\n"
        "   </Event>\r\n"
        "   <Event Forced=\"False\" InTC=\"00:00:03:00\" OutTC=\"00:00:04:00\">\r\n"
        "      <Graphic Width=\"720\" Height=\"576\" X=\"0\" Y=\"0\">0002.png</Graphic>\r\n"
        "   </Event>\r"
        "</Events>\r"
        "</BDN>";
    EXPECT_EQ(bytes, expected);
    // An empty string means that xmllint had nothing to report.
    EXPECT_EQ(XmlLintOracle::problems(bytes), QString());
}

// Standards without a video format of their own, such as "2K" or "HD 720i", still get the
// attribute, with an empty value. The last row, "hd 1080P", shows that letter case is ignored when
// the standard is looked up.
TEST(BNDFormat, VideoFormatOfEveryStandard)
{
    const struct {
        const char *standard, *format;
    } cases[] = {
        {"PAL", "576i"},       {"PAL 16:9", "576i"},  {"PAL DVD", "576i"},      {"NTSC", "480i"},
        {"NTSC 16:9", "480i"}, {"NTSC DVD", "480i"},  {"NTSC DV", "480i"},      {"NTSC 16:9 DV", "480i"},
        {"VGA", "480p"},       {"iPod", "480p"},      {"iPod 16:9", "480p"},    {"HD 720p", "720p"},
        {"HD 1080p", "1080p"}, {"HD 1080i", "1080i"}, {"HDV 1080i", "1080i"},   {"HD 720i", ""},
        {"2K", ""},            {"2K 1.85", ""},       {"2K 2.35", ""},          {"4K", ""},
        {"4K 1.85", ""},       {"4K 2.35", ""},       {"hd 1080P", "1080p"},
    };
    for (const auto &c : cases) {
        // Each row gets a new document because the standard is changed on its style.
        auto document = documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne"));
        document->style->standard = QString::fromLatin1(c.standard);
        EXPECT_EQ(attributeOf(exportOf(document), "Format", "VideoFormat"), c.format) << c.standard;
    }
}

TEST(BNDFormat, FrameRateAndDropFrameOfEveryRate)
{
    const struct {
        const char *rate, *frameRate, *dropFrame;
    } cases[] = {
        {"23.98", "23.976", "false"}, {"24", "24", "false"},    {"25", "25", "false"},
        {"29.97 DF", "29.97", "true"}, {"29.97 NDF", "29.97", "false"}, {"30", "30", "false"},
        {"50", "", "false"},          {"59.94", "", "false"},
    };
    for (const auto &c : cases) {
        const QByteArray bytes =
            exportOf(documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne"), QString::fromLatin1(c.rate)));
        EXPECT_EQ(attributeOf(bytes, "Format", "FrameRate"), c.frameRate) << c.rate;
        EXPECT_EQ(attributeOf(bytes, "Format", "DropFrame"), c.dropFrame) << c.rate;
    }
}

TEST(BNDFormat, EventSpanAndUntimedTitles)
{
    SKIP_WITHOUT("xmllint");
    // Rows that give no rate run at 25. The span is the smallest in point and the largest out
    // point, not those of the first and last title: with A at 5 to 6 seconds and B at 1 to 2, it
    // runs from 00:00:01:00 to 00:00:06:00. An untimed title's empty in point sorts before any
    // time, so it becomes the first in point, but it does not affect the last out point.
    const struct {
        const char *why;
        QString list;
        const char *firstIn, *lastOut, *count;
        const char *rate = "25";
    } cases[] = {
        {"the span over unordered titles", "/tc 00:00:05:00 00:00:06:00\rA\r\r/tc 00:00:01:00 00:00:02:00\rB",
         "00:00:01:00", "00:00:06:00", "2"},
        {"an empty in point is the smallest", "/tc 00:00:01:00 00:00:02:00\rA\r\rUntimed", "", "00:00:02:00",
         "2"},
        {"in points past 23:59:59:24 at 30 frames", "/tc 23:59:59:28 23:59:59:29\rA\r\r/tc 23:59:59:26 23:59:59:27\rB",
         "23:59:59:26", "23:59:59:29", "2", "30"},
        {"drop frame's labels near the day's end", "/tc 23:59:59;27 23:59:59;29\rA", "23:59:59;27", "23:59:59;29",
         "1", "29.97 DF"},
    };
    // The Event and Content attributes carry the same pair of times, so both are held against the
    // same columns. NumberofEvents counts untimed titles too.
    for (const auto &c : cases) {
        const QByteArray bytes = exportOf(documentOf(c.list, QString::fromLatin1(c.rate)));
        EXPECT_EQ(attributeOf(bytes, "Events", "FirstEventInTC"), c.firstIn) << c.why;
        EXPECT_EQ(attributeOf(bytes, "Events", "ContentInTC"), c.firstIn) << c.why;
        EXPECT_EQ(attributeOf(bytes, "Events", "LastEventOutTC"), c.lastOut) << c.why;
        EXPECT_EQ(attributeOf(bytes, "Events", "ContentOutTC"), c.lastOut) << c.why;
        EXPECT_EQ(attributeOf(bytes, "Events", "NumberofEvents"), c.count) << c.why;
        EXPECT_EQ(XmlLintOracle::problems(bytes), QString()) << c.why;
    }
    // Untimed titles are written beside a timed one; without one there is no file.
    EXPECT_TRUE(exportOf(documentOf("/tc 00:00:01:00 00:00:02:00\rA\r\rUntimed"))
                    .contains("<Event Forced=\"False\" InTC=\"\" OutTC=\"\">\r\n"
                              "      <Graphic Width=\"720\" Height=\"576\" X=\"0\" Y=\"0\">0002.png</Graphic>"));
    // With no timed title at all the export gives no bytes, not a file with an empty event list.
    EXPECT_TRUE(exportOf(documentOf("Untimed")).isEmpty());
    EXPECT_TRUE(exportOf(documentOf("")).isEmpty());
}

TEST(BNDFormat, NamesAreEscaped)
{
    SKIP_WITHOUT("xmllint");
    // The session is kept here, unlike in exportOf, because the proposed file name is asked from
    // it after the preview has run.
    ExportSession session;
    session.SetApplicationFacts(ExportFixture::application());
    // The /file line replaces the numbered picture name, so its special characters end up in the
    // Graphic element.
    auto document = documentOf("/tc 00:00:01:00 00:00:02:00\r/file R&D <cut>\rOne");
    document->title = QStringLiteral("The \"Best\" & <Last>.crn");
    const QByteArray bytes = ExportFixture::preview(session, label, document).bytes;
    // Double quotation marks in the document's name become apostrophes.
    EXPECT_TRUE(bytes.contains("<Name Title=\"The 'Best' &amp; &lt;Last&gt;\" Content=\"\"/>")) << bytes.data();
    EXPECT_TRUE(bytes.contains(">R&amp;D &lt;cut&gt;.png</Graphic>")) << bytes.data();
    EXPECT_EQ(XmlLintOracle::problems(bytes), QString());
    // Replacing and escaping concern the XML alone. The proposed file name keeps the quotation
    // marks, ampersand and angle brackets and only swaps ".crn" for ".xml".
    EXPECT_EQ(session.saveChoice().name, "The \"Best\" & <Last>.xml");
}

TEST(BNDFormat, ReadingBackWhatWasWritten)
{
    // The read column differs from the written list in two ways: the text is gone, and each title
    // has a /file line, made from the picture name without ".png". In the drop frame rows
    // 00:01:00;02 is the first label of its minute, since labels 00 and 01 are skipped there.
    const struct {
        const char *rate;
        QString list, read;
    } cases[] = {
        {"25", "/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:04:00\r/file R&D 2\rTwo",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\r\r/file R&D 2\r/tc 00:00:03:00 00:00:04:00"},
        {"29.97 DF", "/tc 00:01:00;02 00:01:00;05\rOne", "/file 0001\r/tc 00:01:00;02 00:01:00;05"},
        {"24", "/tc 10:00:00:23 10:00:01:00\rOne", "/file 0001\r/tc 10:00:00:23 10:00:01:00"},
        // An untimed title reads back untimed, not timed at zero.
        {"25", "/tc 00:00:01:00 00:00:02:00\rOne\r\rUntimed", "/file 0001\r/tc 00:00:01:00 00:00:02:00\r\r/file 0002"},
        {"29.97 DF", "Untimed\r\r/tc 00:01:00;02 00:01:00;05\rOne", "/file 0001\r\r/file 0002\r/tc 00:01:00;02 00:01:00;05"},
    };
    // One reader serves all rows, so titles left over from one row would show up in the next.
    ExporterImportReader reader(std::make_unique<BNDExporter>());
    for (const auto &c : cases) {
        const QByteArray bytes = exportOf(documentOf(c.list, QString::fromLatin1(c.rate)));
        EXPECT_EQ(importOf(reader, QString::fromUtf8(bytes), QString::fromLatin1(c.rate)), c.read) << c.rate;
    }
}

TEST(BNDFormat, ReadingEvents)
{
    // The description holds an Events element too, with a count of 9 that fits none of the rows.
    // The reader must neither take it for the list of events nor rely on its number.
    const QString head = QStringLiteral("<?xml version=\"1.0\"?>\n<BDN><Description><Events NumberofEvents=\"9\"/>"
                                        "</Description><Events>");
    const QString tail = QStringLiteral("</Events></BDN>");
    // Frames beyond the rate carry over: 00:00:01:30 at 25 is 1 second plus 30 frames, which gives
    // 00:00:02:05. A time with three parts is filled from the right, so "1:0:0" is one minute.
    // Line breaks inside a name, also one written as an entity, turn into blanks; otherwise the
    // "/tc" in that row would become a timing line of its own.
    const struct {
        const char *why;
        QString events, read;
    } cases[] = {
        {"the first .png goes, in any case",
         "<Event InTC=\"00:00:01:00\" OutTC=\"00:00:02:00\"><Graphic>a.PNG.png</Graphic></Event>",
         "/file a.png\r/tc 00:00:01:00 00:00:02:00"},
        {"names keep other extensions",
         "<event intc=\"00:00:01:00\" outtc=\"00:00:02:00\"><graphic>a.tif</graphic></event>",
         "/file a.tif\r/tc 00:00:01:00 00:00:02:00"},
        {"times at the reading rate", "<Event InTC=\"00:00:01:30\" OutTC=\"1:0:0\"><Graphic>b</Graphic></Event>",
         "/file b\r/tc 00:00:02:05 00:01:00:00"},
        {"no Graphic: no file line", "<Event InTC=\"00:00:01:00\" OutTC=\"00:00:02:00\"/>",
         "/tc 00:00:01:00 00:00:02:00"},
        {"no times: untimed", "<Event><Graphic>c.png</Graphic></Event>", "/file c"},
        {"a name stays on one line",
         "<Event InTC=\"00:00:01:00\" OutTC=\"00:00:02:00\"><Graphic>\r\n  d\r/tc 00:00:09:00&#13;e.png\n</Graphic>"
         "</Event>",
         "/file d /tc 00:00:09:00 e\r/tc 00:00:01:00 00:00:02:00"},
        {"a name with entities and CDATA",
         "<Event InTC=\"00:00:01:00\" OutTC=\"00:00:02:00\"><Graphic>R&amp;D<![CDATA[<1>]]>.png</Graphic></Event>",
         "/file R&D<1>\r/tc 00:00:01:00 00:00:02:00"},
    };
    for (const auto &c : cases) {
        ExporterImportReader reader(std::make_unique<BNDExporter>());
        EXPECT_EQ(importOf(reader, head + c.events + tail), c.read) << c.why;
    }
}

TEST(BNDFormat, RefusedTextGivesNoTitles)
{
    const QString good = QStringLiteral(
        "<?xml version=\"1.0\"?><BDN><Events><Event InTC=\"00:00:01:00\" OutTC=\"00:00:02:00\">"
        "<Graphic>a.png</Graphic></Event></Events></BDN>");
    const struct {
        const char *why;
        QString text, message;
    } cases[] = {
        {"no declaration", "<BDN><Events/></BDN>", "This is not an XML document"},
        {"the declaration after character 80", QString(80, u' ') + good, "This is not an XML document"},
        {"not well-formed", "<?xml version=\"1.0\"?><BDN><Events></BDN>", "not well-formed XML"},
    };
    for (const auto &c : cases) {
        ExporterImportReader reader(std::make_unique<BNDExporter>());
        // The same reader first accepts a good file, so the refusal that follows is due to the
        // text and not to the setup. ASSERT ends the test if this fails.
        ASSERT_EQ(importOf(reader, good), "/file a\r/tc 00:00:01:00 00:00:02:00");
        // The exception is caught by hand because its message is compared, which EXPECT_THROW does
        // not do.
        try {
            importOf(reader, c.text);
            ADD_FAILURE() << c.why << ": accepted";
        } catch (const ExportError &error) {
            EXPECT_TRUE(error.message().contains(c.message)) << c.why << ": " << error.message().toStdString();
        }
    }
    // Up to 80 characters may stand before the declaration.
    ExporterImportReader reader(std::make_unique<BNDExporter>());
    // With 79 blanks the declaration starts at character 80 and is accepted; the 80 blanks in the
    // table put it at character 81, which is refused.
    EXPECT_EQ(importOf(reader, QString(79, u' ') + good), "/file a\r/tc 00:00:01:00 00:00:02:00");
}

TEST(BNDFormat, RefusedTextLeavesNoTitlesOfTheFileBefore)
{
    auto exporter = std::make_unique<BNDExporter>();
    // The reference is taken before the exporter moves into the reader. It stays valid as long as
    // the reader lives, since the reader then owns the exporter.
    BNDExporter &bdn = *exporter;
    ExporterImportReader reader(std::move(exporter));
    importOf(reader, QStringLiteral("<?xml version=\"1.0\"?><BDN><Events><Event InTC=\"00:00:01:00\" "
                                    "OutTC=\"00:00:02:00\"/></Events></BDN>"));
    // Without this check the last one could pass on an exporter that had never held a title.
    ASSERT_EQ(bdn.titles.size(), 1);
    EXPECT_THROW(importOf(reader, QStringLiteral("not xml")), ExportError);
    EXPECT_TRUE(bdn.titles.isEmpty());
}

TEST(BNDFormat, NameFolderAndOptions)
{
    ExportSession session;
    auto document = documentOf("/tc 00:00:01:00 00:00:02:00\rOne");
    document->folderpath = QStringLiteral("/tmp/pictures");
    // The preview comes first: the name, folder and options asked for below belong to the format
    // and document it was run with.
    ExportFixture::preview(session, label, document);
    EXPECT_EQ(session.saveChoice().name, "Film.xml");
    EXPECT_EQ(session.saveChoice().folder.path(), "/tmp/pictures");
    EXPECT_EQ(session.options().count(), 1); // "listformat" alone
}

} // namespace
