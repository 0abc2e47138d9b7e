/*
 * Exports small title lists as DCDM subtitle reels and checks the XML, then feeds reels to the
 * same class as a reader and checks the title list it gives. Most writing tests build a document
 * from title-list text, pass it through exportOf, which also checks the file against its schema,
 * and query the bytes with XPath. Those tests need xmllint and skip themselves before their first
 * export. Tests that need warnings or a status drive an ExportSession instead: format and document
 * first, then a snapshot, then the preview. The reader's cases start from hand-written XML and
 * need no export.
 */
#include "DigitalCinemaFixture.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "export/DCDMSubtitleExporter.h"
#include "timecode/TimeCode.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using DigitalCinemaFixture::document;
using XmlLintOracle::value;

// The name under which an export finds this format. ItsNameAndLabel compares it with GetLabel, so
// a changed label shows up there as well as in the failed exports.
const QString label = QStringLiteral("Digital Cinema Distribution Master Subtitle");

// Every export made through here is held to the schema, so a test that looks at one attribute
// still fails when the rest of the file is invalid. The options stay empty, which leaves the
// format at its defaults.
QByteArray exportOf(const std::shared_ptr<StoredDocumentFacts> &facts)
{
    const QByteArray bytes = ExportFixture::exportBytes(label, facts, {}, ExportFixture::application());
    // An empty string means that no problem was found. EXPECT is needed here, since GoogleTest's
    // ASSERT macros return without a value and so do not compile in a function that returns one.
    EXPECT_EQ(XmlLintOracle::schemaProblems(bytes, TestEnvironment::fixture(QStringLiteral("export/dcdm/DCST.xsd"))),
              QString());
    return bytes;
}

// An element of the reel by its path of local names, as XPath without the namespace.
QString path(const QString &names)
{
    QString expression;
    for (const QString &name : names.split(u'/'))
        expression += QStringLiteral("/*[local-name()='%1']").arg(name);
    return expression;
}

// Wraps subtitles in the least the reader's cases need. The XML goes in unescaped, so callers
// escape their own text. The surrounding Font names no face, so a face in the result comes from
// the caller's XML, and there is no EditRate or TimeCodeRate to take a rate from.
QString reel(const QString &subtitles)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<SubtitleReel xmlns=\"http://www.smpte-ra.org/schemas/428-7/2010/DCST\">"
                          "<Id>urn:uuid:x</Id><SubtitleList><Font ID=\"f\">")
           + subtitles + QStringLiteral("</Font></SubtitleList></SubtitleReel>\n");
}

TEST(DCDMFormat, TheWholeFile)
{
    SKIP_WITHOUT("xmllint");
    // Three titles for three paths: an italic run that crosses a line break, a title without an
    // out point, which is not written, and a title whose style is italic as a whole.
    auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:12\rHello <i>world\rand</i> you\r\r"
                                         "/tc 00:00:03:00\rUntimed\r\r"
                                         "/style italic\r/tc 10:00:00:12 10:00:01:00\rOne line"));
    // With valign 2 the last line stands at the style's vertical position and the lines before it
    // go above, so the two-line title and the one-line title end at the same height.
    facts->style->valign = 2;
    const QByteArray bytes = exportOf(facts);
    QFile golden(TestEnvironment::fixture(QStringLiteral("export/dcdm/film.xml")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The issue date changes with each export, so the raw bytes could never equal a stored file;
    // the comparison is made on the normalised text.
    EXPECT_EQ(DigitalCinemaFixture::normalised(bytes), QString::fromUtf8(golden.readAll()));
    // The reel in the namespace of ST 428-7:2010.
    EXPECT_EQ(value(bytes, QStringLiteral("namespace-uri(/*)")), QStringLiteral("http://www.smpte-ra.org/schemas/428-7/2010/DCST"));
    EXPECT_EQ(value(bytes, QStringLiteral("count(/*[local-name()='SubtitleReel']/*)")), QStringLiteral("11"));
    // Only the nine characters of the prefix are compared, as the rest of the identifier is not
    // fixed.
    EXPECT_EQ(value(bytes, QStringLiteral("string(%1)").arg(path("SubtitleReel/Id"))).left(9), QStringLiteral("urn:uuid:"));
}

TEST(DCDMFormat, ItsNameAndLabel)
{
    // Nothing is exported here, so this test runs without xmllint. An absent default dictionary is
    // a different answer from an empty one.
    DCDMSubtitleExporter format;
    format.documentname = QStringLiteral("Film");
    EXPECT_EQ(format.GetLabel(), label);
    EXPECT_EQ(format.GetDefaultName(), QStringLiteral("Film.xml"));
    EXPECT_FALSE(format.IsBinary());
    EXPECT_FALSE(format.GetDefaultDict().has_value());
}

TEST(DCDMFormat, EditRateAndTimeCodeRateByFrameRate)
{
    SKIP_WITHOUT("xmllint");
    const struct {
        const char *rate;
        const char *editRate;
        const char *timeCodeRate;
        const char *timeIn;
    } cases[] = {
        {"23.98", "24000 1001", "24", "00:00:01:07"},
        {"24", "24 1", "24", "00:00:01:07"},
        {"25", "25 1", "25", "00:00:01:07"},
        // Frames counted at the TimeCodeRate: no drop-frame labels.
        {"29.97 DF", "30000 1001", "30", "00:00:01:07"},
        {"29.97 NDF", "30000 1001", "30", "00:00:01:07"},
        {"30", "30 1", "30", "00:00:01:07"},
        {"50", "50 1", "50", "00:00:01:07"},
        {"59.94", "60000 1001", "60", "00:00:01:07"},
    };
    for (const auto &c : cases) {
        // Seven frames into second one is a valid label at every rate in the table, and no label
        // has been dropped that early, so the same TimeIn is expected throughout.
        const QByteArray bytes = exportOf(document(QStringLiteral("/tc 00:00:01:07 00:00:02:00\ra"), QString::fromUtf8(c.rate)));
        EXPECT_EQ(value(bytes, QStringLiteral("string(%1)").arg(path("SubtitleReel/EditRate"))), QString::fromUtf8(c.editRate))
            << c.rate;
        EXPECT_EQ(value(bytes, QStringLiteral("string(%1)").arg(path("SubtitleReel/TimeCodeRate"))),
                  QString::fromUtf8(c.timeCodeRate))
            << c.rate;
        EXPECT_EQ(value(bytes, QStringLiteral("string(//*[local-name()='Subtitle']/@TimeIn)")), QString::fromUtf8(c.timeIn))
            << c.rate;
    }
}

// A time of the file read as the format defines it, its frames counted at
// the TimeCodeRate and shown at the EditRate, is the real time of the
// document's frame, drop frame and the 1000/1001 rates included.
TEST(DCDMFormat, EditRateTimeCodeRateAndTimesAgree)
{
    SKIP_WITHOUT("xmllint");
    for (const char *rate : {"23.98", "24", "25", "29.97 DF", "29.97 NDF", "30", "50", "59.94"}) {
        // In drop frame the labels 00 and 01 do not exist at the start of minute one, so 04 is a
        // real label just past the first gap. The other two lie where the drift between labels and
        // real time has grown large. This name hides the namespace's label inside the loop;
        // exportOf still uses the outer one.
        for (const char *label : {"00:01:00:04", "10:00:00:00", "23:59:59:00"}) {
            TimeCode frame;
            frame.SetFps(QString::fromUtf8(rate), false);
            frame.SetText(QString::fromUtf8(label));
            // Both placeholders take the same text, so the title starts and ends on one frame;
            // only its TimeIn is read. GetText gives the label in the form the title list uses at
            // this rate.
            const QByteArray bytes = exportOf(
                document(QStringLiteral("/tc %1 %1\ra").arg(frame.GetText()), QString::fromUtf8(rate)));
            // The edit rate is a numerator and a denominator parted by a blank, as in "24000
            // 1001".
            const QStringList editRate =
                value(bytes, QStringLiteral("string(%1)").arg(path("SubtitleReel/EditRate"))).split(u' ');
            const qint64 timeCodeRate =
                value(bytes, QStringLiteral("string(%1)").arg(path("SubtitleReel/TimeCodeRate"))).toLongLong();
            const QStringList timeIn =
                value(bytes, QStringLiteral("string(//*[local-name()='Subtitle']/@TimeIn)")).split(u':');
            // Stops the test before the four indexed reads below could run past the end of the
            // list.
            ASSERT_EQ(timeIn.size(), 4) << rate;
            // Counts plain labels, with none skipped. At 23.98 the label 00:01:00:04 gives 60 x 24
            // + 4 = 1444 frames, which the next step turns into 1444 x 1001 / 24000 = 60.2268
            // seconds. At 29.97 drop frame the same label is frame 1802, so the file has to say
            // 00:01:00:02 for both sides to agree.
            const qint64 count =
                ((timeIn[0].toLongLong() * 60 + timeIn[1].toLongLong()) * 60 + timeIn[2].toLongLong()) * timeCodeRate
                + timeIn[3].toLongLong();
            const double seconds = count * editRate.value(1).toDouble() / editRate.value(0).toDouble();
            // The tolerance is far below the length of a frame, about 0.017 seconds at the fastest
            // rate here, so an error of a single frame fails.
            EXPECT_NEAR(seconds, frame.GetFrames() / frame.GetSpeed(), 1e-6) << rate << " " << label;
        }
    }
}

TEST(DCDMFormat, TheIssueDateNamesItsInstant)
{
    SKIP_WITHOUT("xmllint");
    // A fixed date with one-digit parts shows that month, day, minute and second are padded to two
    // digits.
    const QDate date(2010, 3, 5);
    const QTime time(14, 7, 9);
    EXPECT_EQ(DCDMSubtitleExporter::IssueDateOf(QDateTime(date, time, QTimeZone::utc())),
              QStringLiteral("2010-03-05T14:07:09.000Z"));
    EXPECT_EQ(DCDMSubtitleExporter::IssueDateOf(QDateTime(date, time, QTimeZone(3600))),
              QStringLiteral("2010-03-05T14:07:09.000+01:00"));
    // A negative offset with a half hour: the sign belongs to the whole offset, so -34200 seconds
    // must give -09:30 and not -10:30.
    EXPECT_EQ(DCDMSubtitleExporter::IssueDateOf(QDateTime(date, time, QTimeZone(-(9 * 3600 + 30 * 60)))),
              QStringLiteral("2010-03-05T14:07:09.000-09:30"));
    // A zone given as an offset of zero is written like UTC, with Z and not +00:00.
    EXPECT_EQ(DCDMSubtitleExporter::IssueDateOf(QDateTime(date, time, QTimeZone(0))),
              QStringLiteral("2010-03-05T14:07:09.000Z"));
    // A written file carries the time of its export, which the date reads back as.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QByteArray bytes = exportOf(document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne")));
    const QDateTime written = QDateTime::fromString(value(bytes, QStringLiteral("string(%1)").arg(path("SubtitleReel/IssueDate"))),
                                                    Qt::ISODateWithMs);
    ASSERT_TRUE(written.isValid());
    // QDateTime compares instants, so the offset the file was written with does not matter. The
    // second of slack at each end allows for a written time with its fraction cut off, which would
    // otherwise seem to lie before the export began.
    EXPECT_LE(before, written);
    EXPECT_LE(written, QDateTime::currentDateTimeUtc().addSecs(1));
}

TEST(DCDMFormat, TheTitleStylesFacesAndItsRuns)
{
    SKIP_WITHOUT("xmllint");
    const struct {
        const char *styleWords;
        const char *faces; // Italic, Underline, Weight of the "Font" inside "Subtitle"; "-" for none
    } cases[] = {
        {"", "-"},
        {"bold", ",,bold"},
        {"italic", "yes,,"},
        {"underline", ",yes,"},
        {"italic underline", "yes,yes,"},
        {"bold italic underline", "yes,yes,bold"},
    };
    for (const auto &c : cases) {
        QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r<b>bold</b> and <i>slanted</i> <u>under</u>\rtwo");
        if (*c.styleWords)
            list.prepend(QStringLiteral("/style ") + QString::fromUtf8(c.styleWords) + u'\r');
        const QByteArray bytes = exportOf(document(list));
        // The path takes a Font directly below Subtitle, which holds the title's own faces; the
        // Fonts of single runs lie inside Text and are not matched.
        const QString font = QStringLiteral("//*[local-name()='Subtitle']/*[local-name()='Font']");
        // The string of a missing attribute is empty, so without the count a title with no Font at
        // all would read as ",,", just like a Font that names no face.
        const QString faces =
            value(bytes, QStringLiteral("count(%1)").arg(font)) == QStringLiteral("0")
                ? QStringLiteral("-")
                : value(bytes, QStringLiteral("concat(string(%1/@Italic), ',', string(%1/@Underline), ',', string(%1/@Weight))")
                                   .arg(font));
        EXPECT_EQ(faces, QString::fromUtf8(c.faces)) << c.styleWords;
        EXPECT_EQ(value(bytes, QStringLiteral("string((//*[local-name()='Text'])[1])")), QStringLiteral("bold and slanted under"));
        // Each run in a Font of its own inside the line, naming its face,
        // unless the title has that face as a whole.
        const QByteArray words(c.styleWords);
        // For each run: the style word that makes it redundant, its text in the first line, and
        // the attribute its Font must carry.
        const struct {
            const char *word;
            const char *run;
            const char *attribute;
        } runs[] = {{"bold", "bold", "@Weight='bold'"}, {"italic", "slanted", "@Italic='yes'"}, {"underline", "under", "@Underline='yes'"}};
        int inline_ = 0;
        for (const auto &run : runs) {
            // With the style "bold" the bold run is covered by the title, so its query must find
            // nothing, which XPath gives as an empty string, while "slanted" and "under" keep
            // their own Fonts and inline_ ends at 2. With all three words it ends at 0.
            const bool own = words.contains(run.word);
            inline_ += own ? 0 : 1;
            EXPECT_EQ(value(bytes, QStringLiteral("string((//*[local-name()='Text'])[1]/*[local-name()='Font' and %1])")
                                       .arg(QLatin1String(run.attribute))),
                      QString::fromUtf8(own ? "" : run.run))
                << c.styleWords << " " << run.word;
        }
        // Counts every element inside the lines, so a leftover Font around a covered run fails
        // even if it names no face.
        EXPECT_EQ(value(bytes, QStringLiteral("count(//*[local-name()='Text']/*)")), QString::number(inline_)) << c.styleWords;
        EXPECT_EQ(value(bytes, QStringLiteral("count(//*[local-name()='Subtitle']//*[local-name()='Text'])")),
                  QStringLiteral("2"));
        // The document-wide Font, the one with a Size, stays at normal weight even for a bold
        // title, whose weight stands inside its Subtitle.
        EXPECT_EQ(value(bytes, QStringLiteral("string(//*[@Size]/@Weight)")), QStringLiteral("normal"));
    }
}

// The faces come back: runs in their lines, a title's own faces as its style.
TEST(DCDMFormat, FacesReadBack)
{
    SKIP_WITHOUT("xmllint");
    // Each pair is the text written and the text expected back. Every line is an element of its
    // own, so a run over two lines returns closed and reopened at the break. An italic run over
    // the whole title comes back as runs, and only a face from the style comes back as a style.
    DigitalCinemaFixture::expectReadBack<DCDMSubtitleExporter>(
        [](const auto &facts) { return exportOf(facts); },
        {
            {"This is <i>really</i> inline.", "/style center\rThis is <i>really</i> inline."},
            {"<i>One italic block\rover two lines.</i>", "/style center\r<i>One italic block</i>\r<i>over two lines.</i>"},
            {"/style italic\rWhole\rtitle", "/style center italic\rWhole\rtitle"},
            {"<b>Bold</b> words and <u>underlined</u>.", "/style center\r<b>Bold</b> words and <u>underlined</u>."},
            {"<b><i>Both</i></b> <u>lines\rgo on</u>", "/style center\r<b><i>Both</i></b> <u>lines</u>\r<u>go on</u>"},
            {"/style bold underline\rHeavy <i>and</i>\rmore", "/style center bold underline\rHeavy <i>and</i>\rmore"},
        });
}

TEST(DCDMFormat, TheFontToRename)
{
    SKIP_WITHOUT("xmllint");
    const QByteArray bytes = exportOf(document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\ra")));
    const QString load = value(bytes, QStringLiteral("string(%1)").arg(path("SubtitleReel/LoadFont")));
    EXPECT_EQ(value(bytes, QStringLiteral("string(%1/@ID)").arg(path("SubtitleReel/LoadFont"))), QStringLiteral("Helvetica"));
    EXPECT_EQ(value(bytes, QStringLiteral("string(%1/@ID)").arg(path("SubtitleReel/SubtitleList/Font"))), QStringLiteral("Helvetica"));
    // The third comment before the root tells the user what to name the font file: the LoadFont
    // value without its nine-character "urn:uuid:" prefix.
    EXPECT_EQ(value(bytes, QStringLiteral("string(/comment()[3])")),
              QStringLiteral("You need to rename the font Helvetica as ") + load.mid(9)
                  + QStringLiteral(" and put it into the same folder as the XML file"));
    // The font and the reel need identifiers of their own.
    EXPECT_NE(load, value(bytes, QStringLiteral("string(%1)").arg(path("SubtitleReel/Id"))));
}

// The reel has no subtitle without text: a timed title whose lines show
// nothing is left out, and the export names it.
TEST(DCDMFormat, ATimedTitleWithoutTextIsLeftOutAndNamed)
{
    ExportSession session;
    session.SetApplicationFacts(ExportFixture::application());
    session.SetFormat(label);
    // Titles 2, 3 and 5 have no visible text: nothing, an empty italic run, and a blank. Title 4
    // has text but no time, so it is left out without being named in the warning, yet it still
    // counts in the numbering.
    session.SetDocument(document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA\r\r/tc 00:00:03:00 00:00:04:00\r\r"
                                                "/tc 00:00:05:00 00:00:06:00\r<i></i>\r\rUntimed\r\r"
                                                "/tc 00:00:07:00 00:00:08:00\r \r\r/tc 00:00:09:00 00:00:10:00\rB")));
    const ExportSession::Result result = session.RunPreview(session.TakeSnapshot());
    ASSERT_EQ(result.status, ExportSession::Status::Done);
    EXPECT_EQ(result.warnings, QStringList{QStringLiteral("A subtitle of this format holds text, so titles 2, 3 and 5, "
                                                          "which have none, were left out.")});
    // Blanks alone show nothing, as the reader takes them: that title has none.
    EXPECT_EQ(result.text.count(QStringLiteral("<Subtitle ")), 2);
    // Spot numbers count the written subtitles and not the titles, so the sixth title becomes spot
    // 2.
    EXPECT_TRUE(result.text.contains(QStringLiteral("SpotNumber=\"2\" TimeIn=\"00:00:09:00\"")));
    // Only the schema check needs the tool; the warnings and the text are tested without it.
    if (OutsideTools::installed(QStringLiteral("xmllint"))) {
        EXPECT_EQ(XmlLintOracle::schemaProblems(result.bytes,
                                                TestEnvironment::fixture(QStringLiteral("export/dcdm/DCST.xsd"))),
                  QString());
    }
    // With none left it writes no file.
    session.SetDocument(document(QStringLiteral("/tc 00:00:03:00 00:00:04:00\r")));
    const ExportSession::Result none = session.RunPreview(session.TakeSnapshot());
    EXPECT_EQ(none.status, ExportSession::Status::Empty);
    // The left-out title is still reported, though the export produced nothing.
    EXPECT_EQ(none.warnings.size(), 1);
}

TEST(DCDMFormat, TheReader)
{
    // Each case gives a reel, the rate chosen for the import and the expected title list. The
    // first line's alignment becomes the title's style, and a reel that names none gives no
    // alignment. Tag names and face values are read in either case. In the nested example Space
    // becomes a blank and only the Rb part of the Ruby is kept, hence "two  x". A subtitle with
    // nothing but blanks keeps its time and an empty text, whereas the writer leaves such a title
    // out.
    const struct {
        QString text;
        const char *framerate;
        const char *titles;
    } cases[] = {
        {reel("<Subtitle SpotNumber=\"4\" TimeIn=\"00:00:01:12\" TimeOut=\"00:00:02:00\" FadeUpTime=\"0\">"
              "<Text Halign=\"center\" Vposition=\"10\">first</Text><Text Halign=\"left\">second</Text></Subtitle>"),
         "25", "/file 0004\r/tc 00:00:01:12 00:00:02:00\r/style center\rfirst\rsecond"},
        // Frames at the converter's rate; the file's own rates are not read.
        {reel("<Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:29\" TimeOut=\"00:00:02:00\"><Text>a</Text></Subtitle>"),
         "29.97 DF", "/file 0001\r/tc 00:00:01;29 00:00:02;00\ra"},
        // The content as it is, with its italic run.
        {reel("<Subtitle SpotNumber=\"2\" TimeIn=\"00:00:01:00\" TimeOut=\"00:00:02:00\">"
              "<Text>\t<FONT italic=\"YES\">x</FONT> &lt;y&gt; </Text></Subtitle>"),
         "25", "/file 0002\r/tc 00:00:01:00 00:00:02:00\r\t<i>x</i> <y> "},
        // The writer's own face around every line is the title's style; a
        // face around some lines only stands in those lines.
        {reel("<Subtitle SpotNumber=\"3\" TimeIn=\"00:00:01:00\" TimeOut=\"00:00:02:00\">"
              "<Font Italic=\"yes\"><Text Halign=\"left\">out</Text><Text>side</Text></Font></Subtitle>"),
         "25", "/file 0003\r/tc 00:00:01:00 00:00:02:00\r/style left italic\rout\rside"},
        {reel("<Subtitle SpotNumber=\"5\" TimeIn=\"00:00:01:00\" TimeOut=\"00:00:02:00\">"
              "<Font Underline=\"yes\"><Text>one</Text></Font><Text>two</Text></Subtitle>"),
         "25", "/file 0005\r/tc 00:00:01:00 00:00:02:00\r<u>one</u>\rtwo"},
        // A face around the subtitles, a subtitle or a line: the innermost decides.
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<SubtitleReel xmlns=\"http://www.smpte-ra.org/schemas/428-7/2010/DCST\"><SubtitleList>"
                        "<Font ID=\"f\" Weight=\"bold\"><Subtitle SpotNumber=\"6\" TimeIn=\"00:00:01:00\" "
                        "TimeOut=\"00:00:02:00\"><Font Underline=\"yes\"><Text>one</Text><Font Weight=\"normal\">"
                        "<Text>two <Space/><Ruby><Rb>x</Rb><Rt>y</Rt></Ruby></Text></Font></Font></Subtitle></Font>"
                        "</SubtitleList></SubtitleReel>\n"),
         "25", "/file 0006\r/tc 00:00:01:00 00:00:02:00\r/style underline\r<b>one</b>\rtwo  x"},
        // A line of blanks shows nothing: it is left out, as an empty one is.
        {reel("<Subtitle SpotNumber=\"7\" TimeIn=\"00:00:01:00\" TimeOut=\"00:00:02:00\">"
              "<Text>one</Text><Text> \t </Text><Text><Font Italic=\"yes\">  </Font></Text><Text>two</Text></Subtitle>"),
         "25", "/file 0007\r/tc 00:00:01:00 00:00:02:00\rone\rtwo"},
        {reel("<Subtitle SpotNumber=\"8\" TimeIn=\"00:00:01:00\" TimeOut=\"00:00:02:00\"><Text>   </Text></Subtitle>"),
         "25", "/file 0008\r/tc 00:00:01:00 00:00:02:00\r"},
    };
    for (const auto &c : cases) {
        const QString read = DigitalCinemaFixture::read<DCDMSubtitleExporter>(c.text, QString::fromUtf8(c.framerate));
        EXPECT_EQ(read, QString::fromUtf8(c.titles)) << read.toStdString();
    }
}

} // namespace
