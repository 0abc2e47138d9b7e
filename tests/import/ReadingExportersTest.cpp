// The exporters that read their format, run from files as the converter
// window runs them: every line end, the chosen encoding, an empty file and
// a file of another kind.
#include "ConverterHarness.h"

#include "export/Caption1LinerExporter.h"
#include "export/ExportRegistry.h"
#include "export/TMPGEncDVDAuthorExporterQV.h"
#include "import/ImportFormats.h"
#include "import/ImportReader.h"
#include "import/ImportSession.h"
#include "platform/TextEncoding.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

using ConverterHarness::TempFile;

namespace {

// One row drives three tests below. The label picks the format and must also turn up in the
// refusal message, while `refusal` is matched as a part of that message, not as the whole of it.
struct ReaderCase {
    const char *label;
    const char *file; // lines end in LF
    // Compared whole with the session's list, so lines end in CR and an empty line (two CRs) parts
    // the titles. Rows hold a "/file" line only where the reader is expected to give one.
    const char *titlelist;
    const char *refusal; // what the message says of a file of another kind
};

// The times show what each reader must convert: Scantitling's "10:00:01.12" becomes 10:00:01:12
// and TMPGEnc's "00:00:01,000" becomes 00:00:01:00. In the Caption Oneliner row the second line is
// a time without text: it closes the caption before it, whose out point falls ahead of that time,
// and gives no title of its own.
const ReaderCase readers[] = {
    {"Scantitling", "1.  10:00:01.12  10:00:03.00\nCaf\u00e9\n\n2.  10:00:04.00  10:00:05.00\nBye\n",
     "/file 0001\r/tc 10:00:01:12 10:00:03:00\rCaf\u00e9\r\r/file 0002\r/tc 10:00:04:00 10:00:05:00\rBye",
     "no title block was found"},
    {"SoftNI SUB", "Caf\u00e9\n00:00:01.00\\00:00:02.00\nBye\n00:00:03.00\\00:00:04.00\n",
     "/tc 00:00:01:00 00:00:02:00\rCaf\u00e9\r\r/tc 00:00:03:00 00:00:04:00\rBye", "no timing line"},
    {"TMPGEnc DVD Author 3", "[ItemData]\n1,1,\"00:00:01,000\",\"00:00:02,000\",0,\"Caf\u00e9\"\n",
     "/file 0001\r/tc 00:00:01:00 00:00:02:00\rCaf\u00e9", "no \"[ItemData]\" section"},
    // Columns count characters, not bytes.
    {"Caption Oneliner", "10:00:01:00 \U0001F600 Caf\u00e9\n10:00:02:00\n",
     "/file 0001\r/tc 10:00:01:00 10:00:01:22\r\U0001F600 Caf\u00e9", "no caption was found"},
};

TEST(ReadingExporters, EveryLineEndGivesTheSameTitles)
{
    for (const ReaderCase &c : readers) {
        // The last form has a doubled CR. Read as two line ends it would add empty lines, which
        // matters in formats where an empty line stands between titles.
        for (const char *lineEnd : {"\n", "\r\n", "\r", "\r\r\n"}) {
            ImportSession session;
            ASSERT_TRUE(session.setFormat(QString::fromLatin1(c.label))) << c.label;
            // The rows hold an accented letter and, in one, an emoji in UTF-8, so the exact
            // comparison below needs the file decoded as just that.
            session.setEncoding(QStringLiteral("UTF-8"));
            // The row is written once with LF, and each pass swaps every LF for the line end under
            // test, those of empty lines included.
            const QByteArray bytes = QByteArray(c.file).replace("\n", lineEnd);
            TempFile file(QStringLiteral("list.txt"), bytes);
            const ImportStatus status = session.importFile(file.ref());
            EXPECT_EQ(status.outcome, ImportOutcome::Converted) << c.label;
            // The line end is printed in hex since it would be invisible in a failure message: the
            // doubled form shows as 0d0d0a.
            EXPECT_EQ(session.titlelist(), QString::fromUtf8(c.titlelist)) << c.label << " " << QByteArray(lineEnd).toHex().data();
        }
    }
}

// An empty file counts as a success with an empty list, unlike a file of another kind, which is a
// failure with a message.
TEST(ReadingExporters, AnEmptyFileGivesNoTitles)
{
    for (const ReaderCase &c : readers) {
        ImportSession session;
        session.setFormat(QString::fromLatin1(c.label));
        TempFile file(QStringLiteral("empty.txt"), QByteArray());
        EXPECT_TRUE(session.importFile(file.ref()).ok()) << c.label;
        EXPECT_EQ(session.titlelist(), QString());
        // The reader itself, given no text or only line ends.
        const auto reader = ImportFormats::find(QString::fromLatin1(c.label))->reader();
        // Here the reader is called without a session, so the test fills in the frame rate and the
        // style itself.
        ImportReaderSetup setup;
        setup.dict.setValue(QStringLiteral("framerate"), QStringLiteral("25"));
        setup.style = std::make_shared<Subtitle>();
        // The third text holds spaces as well as a line end, so a reader may not take a blank line
        // for a title or a fault.
        for (const char *text : {"", "\r\n\r\n", "  \n"})
            EXPECT_EQ(reader->Import(QString::fromLatin1(text), setup), QString()) << c.label;
    }
}

TEST(ReadingExporters, AFileOfAnotherKindIsNamedAndGivesNoTitles)
{
    // The same session imports a good file and then a wrong one, so that the second import has
    // titles to clear.
    for (const ReaderCase &c : readers) {
        ImportSession session;
        session.setFormat(QString::fromLatin1(c.label));
        TempFile good(QStringLiteral("good.txt"), c.file);
        // This must succeed, or the check at the end for an empty list would pass without showing
        // that the failed import dropped the earlier titles.
        ASSERT_EQ(session.importFile(good.ref()).outcome, ImportOutcome::Converted) << c.label;
        // Short lines: a caption one-liner takes any line of 13 characters or
        // more as a caption.
        TempFile prose(QStringLiteral("prose.txt"), "Hello.\nGoodbye.\n");
        const ImportStatus status = session.importFile(prose.ref());
        EXPECT_EQ(status.outcome, ImportOutcome::Failed) << c.label;
        // Stops the test unless there is exactly one message, because the checks after it index
        // the first.
        ASSERT_EQ(status.messages.size(), 1) << c.label;
        EXPECT_TRUE(status.messages[0].contains("prose.txt")) << status.messages[0].toStdString();
        EXPECT_TRUE(status.messages[0].contains(QString::fromLatin1(c.label))) << status.messages[0].toStdString();
        EXPECT_TRUE(status.messages[0].contains(QString::fromUtf8(c.refusal))) << status.messages[0].toStdString();
        EXPECT_EQ(session.titlelist(), QString()) << c.label;
    }
}

} // namespace

TEST(ReadingExporters, AFormatThatOnlyReadsHasAnImportRowAndNoExportRowNorOptions)
{
    // Built directly, since these two have no row in the export registry to be reached by.
    const std::unique_ptr<TitleExporterQV> readers[] = {std::make_unique<Caption1LinerExporter>(),
                                                        std::make_unique<TMPGEncDVDAuthorExporterQV>()};
    // No default dictionary at all, rather than an empty one, is how such a class says that it has
    // no export options.
    for (const auto &reader : readers)
        EXPECT_FALSE(reader->GetDefaultDict().has_value());
    for (const char *label : {"Caption Oneliner", "TMPGEnc DVD Author 3"}) {
        EXPECT_TRUE(ImportSession().setFormat(QString::fromLatin1(label))) << label;
        EXPECT_FALSE(ExportRegistry::rowLabels().contains(QString::fromLatin1(label))) << label;
    }
}

namespace {

// A cinema file whose first 64 KiB, the piece a converting-once session
// reads first, end `into` bytes into `spot`: a comment before it pads it
// there. The text is encoded as `encoding` says, after `mark`.
struct CinemaCase {
    const char *name;
    const char *format;
    // Raw bytes put before the encoded text. They count towards the 64 KiB, so the padding shrinks
    // by their length.
    QByteArray mark;
    const char *encoding;
    QString spot;
    qsizetype into; // bytes into the spot, as encoded
    const char *shows; // what the titles show; "" for a refused file
    // Looked for within the joined messages. A row that leaves it out relies on the comparison
    // with the messages of the file read whole.
    const char *told = ""; // what the messages say
};

// Lays the file out as mark, head, padding comment, spot and tail, with the spot starting `into`
// bytes before offset 65536. The head's own title, "first", therefore lies wholly in the first
// piece.
QByteArray cinemaFile(const CinemaCase &c)
{
    const bool dcdm = QByteArray(c.format).startsWith("Digital");
    // The two formats differ in their elements and times: three digits after the seconds for DLP,
    // two-digit frames for the other. The declaration says UTF-8 in the UTF-16 rows too, so there
    // it disagrees with the mark and the bytes.
    const QString head = dcdm ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SubtitleReel><SubtitleList>"
                                               "<Subtitle SpotNumber=\"1\" TimeIn=\"00:00:00:10\" TimeOut=\"00:00:00:20\">"
                                               "<Text>first</Text></Subtitle>\n")
                              : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DCSubtitle Version=\"1.0\">"
                                               "<Font Italic=\"no\"><Subtitle SpotNumber=\"1\" TimeIn=\"00:00:00:010\" "
                                               "TimeOut=\"00:00:00:020\"><Text>first</Text></Subtitle>\n");
    const QString tail = dcdm ? QStringLiteral("</SubtitleList></SubtitleReel>\n") : QStringLiteral("</Font></DCSubtitle>\n");
    const TextEncoding encoding = TextEncoding::named(QString::fromLatin1(c.encoding));
    const auto encoded = [&](const QString &text) {
        // Bytes the encoding cannot hold stand in the spot as Latin-1 characters of U+F7xx.
        QByteArray bytes;
        // Going by code point keeps a surrogate pair together for the encoder. A character such as
        // U+F7E2 skips the encoder and becomes the single byte E2.
        for (const char32_t ch : text.toUcs4())
            bytes += ch >= 0xF700 && ch <= 0xF7FF ? QByteArray(1, char(ch & 0xFF))
                                                  : encoding.encode(QString::fromUcs4(&ch, 1));
        return bytes;
    };
    // Bytes taken by one "x" of padding, needed to turn a byte count into a character count.
    const qsizetype unit = encoding.isUtf16() ? 2 : 1;
    // Everything before the spot except the padding's filling, with the comment's own delimiters
    // counted in.
    const qsizetype before = c.mark.size() + encoded(head + QStringLiteral("<!---->")).size();
    // The division must leave no remainder, or the piece would end beside the wanted place. In
    // UTF-16 this holds because the mark, the text and `into` all have even lengths.
    const QString pad = QStringLiteral("<!--") + QString((65536 - c.into - before) / unit, u'x') + QStringLiteral("-->");
    const QByteArray file = c.mark + encoded(head + pad + c.spot + tail);
    // Confirms the layout, so that a changed head or a wrong `into` fails here instead of quietly
    // moving the cut to a harmless place.
    EXPECT_EQ(c.mark.size() + encoded(head + pad).size() + c.into, 65536) << c.name;
    return file;
}

} // namespace

// Converted once, a cinema file is read and decoded a piece at a time; the
// titles, and what the run says, are those of the file read whole, wherever
// a piece ends: inside a character of several bytes, a surrogate pair, a
// tag, a CDATA section or a comment, among bytes not valid in the encoding,
// after a byte order mark, in a file refused.
TEST(ReadingExporters, ACinemaFileReadInPiecesGivesWhatItGivesReadWhole)
{
    const char *dlp = "DLP Cinema";
    const char *dcdm = "Digital Cinema Distribution Master Subtitle";
    // Holds characters of two, three and four UTF-8 bytes in a row, so one spot serves several
    // cuts.
    const QString accented = QStringLiteral("<Subtitle SpotNumber=\"2\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
                                            "<Text>Caf\u00E9 \u20AC \U0001F600</Text></Subtitle>");
    const QString cdata = QStringLiteral("<Subtitle SpotNumber=\"2\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
                                         "<Text><![CDATA[a < b & c]]></Text></Subtitle>");
    const QString comment = QStringLiteral("<Subtitle SpotNumber=\"2\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
                                           "<!-- <Text>not</Text> --><Text>said</Text></Subtitle>");
    // Gives the bytes FF, E2 82 and C3, the four that the message must count. The cut comes five
    // bytes after the start of "bad", just behind FF, so the count has to be carried over from one
    // piece to the next.
    const QString faulty = QStringLiteral("<Subtitle SpotNumber=\"2\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
                                          "<Text>bad \uF7FF\uF7E2\uF782 end \uF7C3</Text></Subtitle>");
    // The last title's 99 hours cannot be taken, so the message must name "late" while the title
    // before it is still converted.
    const QString frames = QStringLiteral("<Subtitle SpotNumber=\"2\" TimeIn=\"00:00:01:00\" TimeOut=\"00:00:02:00\">"
                                          "<Text>Caf\u00E9</Text></Subtitle><Subtitle SpotNumber=\"3\" "
                                          "TimeIn=\"99:00:00:00\" TimeOut=\"99:00:01:00\"><Text>late</Text></Subtitle>");
    // The refused title's text is quoted in the message, so its accented letter must come out
    // whole there although the cut splits it.
    const QString unreadable = QStringLiteral("<Subtitle SpotNumber=\"2\" TimeIn=\"99:00:00:000\" "
                                              "TimeOut=\"99:00:01:000\"><Text>late \u00E9</Text></Subtitle>");
    // The Text element is never closed, which makes the XML malformed and the whole file refused,
    // the good first title included.
    const QString broken = QStringLiteral("<Subtitle SpotNumber=\"2\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
                                          "<Text>\uF7FFopen</Subtitle>");
    const QByteArray none;
    const QByteArray utf8Mark("\xEF\xBB\xBF");
    const QByteArray littleMark("\xFF\xFE");
    const QByteArray bigMark("\xFE\xFF");
    // Byte offset of `what` in the spot as UTF-8, plus `more`. For the accented letter with 1
    // added, the piece ends between its bytes C3 and A9.
    const auto at = [](const QString &spot, const char *what, qsizetype more) {
        return QStringView(spot).first(spot.indexOf(QString::fromUtf8(what))).toUtf8().size() + more;
    };
    // The UTF-16 rows work out their own offset: two bytes for each code unit before the emoji,
    // then two for its high surrogate, so the cut falls between the halves of the pair.
    const CinemaCase cases[] = {
        {"in a character of two bytes", dlp, none, "UTF-8", accented, at(accented, "\u00E9", 1), "Caf\u00E9 \u20AC"},
        {"in a character of three bytes", dlp, none, "UTF-8", accented, at(accented, "\u20AC", 2), "\u20AC \U0001F600"},
        {"in a character of four bytes", dlp, none, "UTF-8", accented, at(accented, "\U0001F600", 3), "\U0001F600"},
        {"in a tag", dlp, none, "UTF-8", accented, at(accented, "TimeIn", 3), "Caf\u00E9"},
        {"in a CDATA section", dlp, none, "UTF-8", cdata, at(cdata, "< b", 1), "a < b & c"},
        {"in a comment", dlp, none, "UTF-8", comment, at(comment, "<Text>not", 2), "said"},
        {"among faulty bytes", dlp, none, "UTF-8", faulty, at(faulty, "bad", 5), "bad \uFFFD",
         "cinema.xml: 4 bytes of this file are not valid in the text encoding \u201cUTF-8\u201d"},
        {"after a mark", dlp, utf8Mark, "UTF-8", accented, at(accented, "\u00E9", 1), "Caf\u00E9"},
        {"in a surrogate pair, little-endian", dlp, littleMark, "UTF-16LE", accented,
         2 * accented.indexOf(QString::fromUtf8("\U0001F600")) + 2, "\U0001F600"},
        {"in a surrogate pair, big-endian", dlp, bigMark, "UTF-16BE", accented,
         2 * accented.indexOf(QString::fromUtf8("\U0001F600")) + 2, "\U0001F600"},
        {"in a time that cannot be read", dlp, none, "UTF-8", unreadable, at(unreadable, "\u00E9", 1), "first",
         "late \u00E9"},
        {"in frames", dcdm, none, "UTF-8", frames, at(frames, "\u00E9", 1), "Caf\u00E9", "late"},
        {"in a broken file", dlp, none, "UTF-8", broken, at(broken, "open", 1), "",
         "The file \"cinema.xml\" could not be converted as \"DLP Cinema\""},
    };
    for (const CinemaCase &c : cases) {
        const TempFile file(QStringLiteral("cinema.xml"), cinemaFile(c));
        // The reference: a session left at its defaults, against which the converting-once session
        // is compared.
        ImportSession whole;
        ASSERT_TRUE(whole.setFormat(QString::fromLatin1(c.format)));
        const ImportStatus wholeStatus = whole.importFile(file.ref());
        ImportSession once;
        once.setFormat(QString::fromLatin1(c.format));
        once.setHandOverTitles(true);
        once.setConvertOnce(true);
        const ImportStatus status = once.importFile(file.ref());
        EXPECT_EQ(status.outcome, wholeStatus.outcome) << c.name;
        EXPECT_EQ(status.messages, wholeStatus.messages) << c.name;
        EXPECT_EQ(once.titlelist(), whole.titlelist()) << c.name;
        EXPECT_EQ(once.encoding(), whole.encoding()) << c.name;
        // A session converting once keeps no copy of the file's text after the import.
        EXPECT_TRUE(once.content().isEmpty()) << c.name;
        EXPECT_TRUE(status.messages.join(u'\n').contains(QString::fromUtf8(c.told))) << c.name;
        // An empty `shows` marks a row whose file must be refused. As the outcomes were found
        // equal above, the whole reading has then failed too.
        if (*c.shows)
            EXPECT_TRUE(once.titlelist().contains(QString::fromUtf8(c.shows))) << c.name;
        else
            EXPECT_EQ(status.outcome, ImportOutcome::Failed) << c.name;
    }
}

// A BDN list is read as it comes, an event at a time: converted once, a
// list of many pieces gives the titles it gives read whole, a bad time
// among them told alike.
TEST(ReadingExporters, ABdnListReadInPiecesGivesWhatItGivesReadWhole)
{
    QByteArray list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BDN><Events>\n";
    // Each event starts at second i and lasts ten frames: i = 75 gives 00:01:15:00 to 00:01:15:10.
    // The last, 2999, is at 00:49:59, so no time wraps round. Event 1500 gets an hour of 25 in
    // place of 00:25:00:00.
    for (int i = 0; i < 3000; ++i) {
        const QByteArray in = i == 1500 ? QByteArray("25:00:00:00")
                                        : QString::asprintf("00:%02d:%02d:00", i / 60 % 60, i % 60).toLatin1();
        list += "<Event InTC=\"" + in + "\" OutTC=\"" + QString::asprintf("00:%02d:%02d:10", i / 60 % 60, i % 60).toLatin1()
                + "\"><Graphic>caf\xC3\xA9 " + QByteArray::number(i) + ".png</Graphic></Event>\n";
    }
    list += "</Events></BDN>\n";
    // Makes sure the list spans more than four pieces. With at most 88 bytes an event it passes by
    // less than a thousand bytes, so a shorter event line needs more events.
    ASSERT_GT(list.size(), 4 * 65536);
    const TempFile file(QStringLiteral("list.xml"), list);
    ImportSession whole;
    ASSERT_TRUE(whole.setFormat(QStringLiteral("Blue Ray BDN")));
    const ImportStatus wholeStatus = whole.importFile(file.ref());
    ImportSession once;
    once.setFormat(QStringLiteral("Blue Ray BDN"));
    once.setHandOverTitles(true);
    once.setConvertOnce(true);
    const ImportStatus status = once.importFile(file.ref());
    // One bad time among the events must not fail the import.
    ASSERT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_EQ(status.messages, wholeStatus.messages);
    // The comparison above would also hold if both runs said nothing, so the single message about
    // the bad time is checked by itself.
    EXPECT_EQ(status.messages.size(), 1);
    EXPECT_EQ(once.titlelist(), whole.titlelist());
    // All 3000 events but the one with the bad time. The accented letter in the pattern also shows
    // that the names were decoded properly across the pieces.
    EXPECT_EQ(once.titlelist().count(QStringLiteral("/file caf\u00E9 ")), 2999);
}
