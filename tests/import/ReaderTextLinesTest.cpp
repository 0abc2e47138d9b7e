// What every reader hands the title list as a title's text: lines that
// begin with "/" stay text, whatever command of the list they look like,
// and a timed title without text is a title.
#include "ConverterHarness.h"

#include "export/ExportFixture.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// Text lines that the title list would take for its commands, or for its
// own escape, as they stood.
const QStringList slashLines = {"/italic", "//x", "/tc 00:00:20:00 00:00:21:00", "/file x.tif", "/style bold"};

struct Reader {
    const char *label;
    // The file: head, then one title holding every line joined with
    // `joined`, or, without it, a title per line, joined with `between`;
    // "%T" stands for the text. LF line ends.
    const char *head;
    const char *title;
    const char *joined;
    const char *between = "";
    const char *tail = "";
    const char *in = "00:00:01:00"; // every title's points at 25 frames a second
    const char *out = "00:00:02:00";
    const char *text = nullptr; // the titles' text lines where the format reads them otherwise
};

const Reader readers[] = {
    {"Subrip (.srt)", "", "1\n00:00:01,000 --> 00:00:02,000\n%T\n", "\n"},
    {"Substation Alpha (.ssa)",
     "[Script Info]\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n",
     "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,%T\n", "\\N"},
    {"QuickTime", "{QTtext} {font:Geneva}\n", "[00:00:01.000]\n%T\n[00:00:02.000]\n", "\n"},
    // A title per line: a text line of its title line's form would begin a title.
    {"Adobe Encore Text", "", "1 00:00:01:00 00:00:02:00 %T", nullptr, "\n"},
    // Its leading "/" is the format's italic mark.
    {"BSPlayer", "", "{25}{50}%T", "|", "", "", "00:00:01:00", "00:00:02:00",
     "<i>italic</i>\r<i>x</i>\r<i>tc 00:00:20:00 00:00:21:00</i>\r<i>file x.tif</i>\r<i>style bold</i>"},
    {"Titra 3", "Preamble\n\n", "0003.08 0123 05\n%T", "\n", "", "", "00:01:18:23", "00:01:21:04"},
    {"CIP Tempo", "CIP header\n", "#0012\t00:00:01:00\t00:00:02:00\n%T", "\n"},
    {"Cheetah (.asc)", "@A\n\n", "12\n00:00:01:00\n00:00:02:00\n%T", "\n"},
    {"EuroLab", "# header\n", "in: 0001.09\n%T\nout: 0003.02", "\n"},
    {"EuroLab 2", "", "*0001.09-0003.02\n%T", "\n"},
    // "//" parts its lines.
    {"Flying Sky", "", "00:00:01:00 00:00:02:00 %T", nullptr, "\n", "", "00:00:01:00", "00:00:02:00",
     "/italic\rx\r/tc 00:00:20:00 00:00:21:00\r/file x.tif\r/style bold"},
    {"Ledit10", "Header\n", "*1 25-50 x\n%T\n@", "\n"},
    {"Mauritius Film", "", "12\n0001.09 / 0003.02\n%T", "\n"},
    {"Softitler", "[HEADER]\n[BODY]\n", "[3]\n00:00:01:00 x\n00:00:02:00 y\n%T", "\n", "", "\n[FOOTER]"},
    {"Softitrage", "[HEADER]\n[BODY]\n", "[1]\n1.0001.09\n1.0003.02\n%T", "\n", "", "\n[FOOTER]"},
    {"STL Text", "$FontName = Arial\n", "00:00:01:00 , 00:00:02:00 , %T", "|"},
    {"Cavena SUB", "* comment\n", "00:00:01:00\\00:00:02:00\n%T", "\n"},
    {"Transscript", "", "%T", nullptr, "\n\n", "", "", ""},
    {"Titra", "Titra list\n@\n", "0001.09-0003.02\n%T", "\n", "", "\n@\n", "00:00:01:00", "00:00:02:01"},
    {"Titra 2", "Header block\n\n", "12 0001.09-0003.02\n%T", "\n"},
    {"Titra 4", "@header\n\n", "7\n0001.09\n0003.02\n%T", "\n"},
    {"Titracode", "", ".NUM_ST.12\n.DEBUT_ST.0001-09 .FIN_ST.0003-02\n.TEXTE.%T", "\n.TEXTE."},
    {"TimeCode", "", "00:00:01:00 00:00:02:00\n%T", "\n"},
    {"TimeCode @", "", "@\n00:00:01:00 00:00:02:00\n%T", "\n"},
    {"Tempo", "", "#12\t00:00:01:00\t00:00:02:00\n%T", "\n"},
    {"Cinetyp Film", "ACT 1 0\n", "1 1:09 3:02\n\t%T", "\n\t", "", "", "01:00:01:00", "01:00:02:00"},
    {"Cinetyp TimeCode", "", "00.00.01.00-00.00.02.00\n1 %T", "\n"},
    {"Cinetyp TimeCode 2", "", "12) 00:00:01:00 00:00:02:00\n%T", "\n"},
    {"Avid DS", "<begin subtitles>\n\n", "00:00:01:00 00:00:02:00\n%T", "\n", "", "\n\n<end subtitles>"},
    // Four lines a title.
    {"Power Subtitling", "", "1) 00:00:01:00 00:00:02:00\n%T\n\n", nullptr, "\n"},
    {"MTL Text", "", "12 00:00:01:00 00:00:02:00\n%T", "\n"},
    {"Filmtext Studio", "", "12 1-09 x 3-02\n%T", "\n", "", "", "00:00:01:00", "00:00:02:01"},
    {"Sonic Producer", "", "0001\t00:00:01:00\t00:00:02:00\t%T", "\n\t\t\t"},
    {"Scantitling", "", "1.  00:00:01.00  00:00:02.00\n%T", "\n"},
    {"SoftNI SUB", "", "%T\n00:00:01.00\\00:00:02.00", "\n"},
    {"TMPGEnc DVD Author 3", "[ItemData]\n", "1,1,\"00:00:01,000\",\"00:00:02,000\",0,\"%T\"", nullptr, "\n"},
    // "//" parts its lines; a caption ends two frames before the next time.
    {"Caption Oneliner", "", "00:00:01:00 %T\n00:00:02:00", nullptr, "\n", "", "00:00:01:00", "00:00:01:22",
     "/italic\rx\r/tc 00:00:20:00 00:00:21:00\r/file x.tif\r/style bold"},
    {"DLP Cinema", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DCSubtitle Version=\"1.0\"><Font Italic=\"no\">",
     "<Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\"><Text>%T</Text></Subtitle>",
     "</Text><Text>", "", "</Font></DCSubtitle>\n"},
    {"Digital Cinema Distribution Master Subtitle", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SubtitleReel><SubtitleList>",
     "<Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:00\" TimeOut=\"00:00:02:00\"><Text>%T</Text></Subtitle>",
     "</Text><Text>", "", "</SubtitleList></SubtitleReel>\n"},
    {"Structured Titles", "0009   11:00:00:00,11:00:01:00\nnot read\n123456Header\n\n",
     "0001   00:00:01:00,00:00:02:00\nsecond line\n123456%T", "\n123456"},
    {"Closed Caption", "", "*TC 00:00:01:00\n%T\n*ER 0000:00:02:00", "\n"},
    {"FinalCutPro Text Effect XML",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE xmeml>\n<xmeml version=\"4\"><sequence id=\"s\"><name>Seq</name>"
     "<timecode><rate><timebase>25</timebase></rate><string>00:00:00:00</string></timecode><media><video><format/><track>",
     "<generatoritem id=\"t\"><name>Text</name><start>25</start><end>50</end><effect><name>Text</name>"
     "<effectid>Text</effectid><effecttype>generator</effecttype><parameter><parameterid>str</parameterid>"
     "<value>%T</value></parameter></effect></generatoritem>\n",
     nullptr, "", "</track></video></media></sequence></xmeml>\n"},
};

QByteArray fileOf(const Reader &reader, const QStringList &lines = slashLines)
{
    const QString title = QString::fromUtf8(reader.title);
    QStringList titles;
    if (reader.joined) {
        titles << QString(title).replace(QStringLiteral("%T"), lines.join(QString::fromUtf8(reader.joined)));
    } else {
        for (const QString &line : lines)
            titles << QString(title).replace(QStringLiteral("%T"), line);
    }
    return (QString::fromUtf8(reader.head) + titles.join(QString::fromUtf8(reader.between)) + QString::fromUtf8(reader.tail))
        .toUtf8();
}

const Reader &readerNamed(const char *label)
{
    const auto found = std::find_if(std::begin(readers), std::end(readers),
                                    [label](const Reader &reader) { return qstrcmp(reader.label, label) == 0; });
    return *found;
}

bool isXml(const Reader &reader)
{
    return QByteArray(reader.head).startsWith("<?xml");
}

// Lines before the last of a title longer than the 32 lines a title once
// kept the marks of one by one.
QStringList firstLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("f%1").arg(i);
    return lines;
}

// Each title of the list read back: its text, its points.
struct ReadTitle {
    QString text;
    TitleBlock::Timing timing;
};

QList<ReadTitle> titlesOf(const QString &list)
{
    QList<ReadTitle> titles;
    for (const QString &block : TitleListText::splitBlocks(list)) {
        const TitleBlock::Content content = TitleBlock::read(block);
        titles << ReadTitle{content.text, content.timing};
    }
    return titles;
}

// The file read as label at 25 frames a second.
ImportStatus importAt25(ImportSession &session, const char *label, const QByteArray &file)
{
    EXPECT_TRUE(session.setFrameRate(QStringLiteral("25")));
    return ConverterHarness::importBytes(session, QString::fromUtf8(label), QStringLiteral("UTF-8"),
                                         QStringLiteral("film.txt"), file);
}

// What the import gave of the lines: every title at its points, their
// text the lines, `titles` titles.
void expectLines(const ImportSession &session, const ImportStatus &status, qsizetype titles, const char *in,
                 const char *out, const QString &lines)
{
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_EQ(status.messages.join(u'\n').toStdString(), "");
    const QList<ReadTitle> read = titlesOf(session.titlelist());
    EXPECT_EQ(read.size(), titles) << session.titlelist().toStdString();
    QStringList text;
    for (const ReadTitle &title : read) {
        text << title.text;
        EXPECT_EQ(title.timing.in.toStdString(), in);
        EXPECT_EQ(title.timing.out.toStdString(), out);
    }
    EXPECT_EQ(text.join(u'\r').toStdString(), lines.toStdString());
}

// A file in the format of label.
struct LabelledFile {
    const char *label;
    QByteArray file;
};

// Each file read as one title from 1 to 2 seconds holding lines.
void expectOneTitleEach(std::initializer_list<LabelledFile> files, const QString &lines)
{
    for (const LabelledFile &c : files) {
        SCOPED_TRACE(c.label);
        ImportSession session;
        const ImportStatus status = importAt25(session, c.label, c.file);
        expectLines(session, status, 1, "00:00:01:00", "00:00:02:00", lines);
    }
}

} // namespace

TEST(ReaderTextLines, ALineBeginningWithASlashStaysText)
{
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.label);
        ImportSession session;
        const ImportStatus status = importAt25(session, reader.label, fileOf(reader));
        expectLines(session, status, reader.joined ? 1 : slashLines.size(), reader.in, reader.out,
                    reader.text ? QString::fromUtf8(reader.text) : slashLines.join(u'\r'));
    }
    // Both EBU readers, of the program's own file.
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + TitleBlock::escapeText(slashLines.join(u'\r'));
    const QByteArray ebu = ExportFixture::exportBytes(QStringLiteral("EBU (stl binary)"), ExportFixture::document(list));
    for (const char *label : {"EBU (STL Binary)", "EBU (STL Binary) Teletext"}) {
        SCOPED_TRACE(label);
        ImportSession session;
        const ImportStatus status = importAt25(session, label, ebu);
        expectLines(session, status, 1, "00:00:01:00", "00:00:02:00", slashLines.join(u'\r'));
    }
}

// A file of only a timed title without text gives it, not a refusal or the
// word that none has a timing; Avid DS's own export writes such titles.
TEST(ReaderTextLines, ATimedTitleWithoutTextIsKept)
{
    expectOneTitleEach(
        {
            {"Subrip (.srt)", "1\n00:00:01,000 --> 00:00:02,000\n"},
            {"Avid DS", "<begin subtitles>\n\n00:00:01:00 00:00:02:00\n\n<end subtitles>\n"},
            {"Avid DS", ExportFixture::exportBytes(QStringLiteral("Avid DS"),
                                                   ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00")))},
            {"CIP Tempo", "CIP header\n#0001\t00:00:01:00\t00:00:02:00\n"},
            {"Cinetyp TimeCode 2", "1 00:00:01:00 00:00:02:00\n\n"},
            {"Cheetah (.asc)", "@A\n\n1\n00:00:01:00\n00:00:02:00\n\n"},
        },
        QString());
}

// The import drops control characters from the text it hands over: a line
// whose "/" follows only such characters is escaped as one that begins
// with it, by converters and reading exporters alike.
TEST(ReaderTextLines, ControlCharactersBeforeTheSlashChangeNothing)
{
    expectOneTitleEach(
        {
            {"Subrip (.srt)", "1\n00:00:01,000 --> 00:00:02,000\n\x01/tc 00:00:20:00 00:00:21:00\n\xc2\x85\x1b/file x.tif\n"},
            {"SoftNI SUB", "\x01/tc 00:00:20:00 00:00:21:00\n\xc2\x85\x1b/file x.tif\n00:00:01.00\\00:00:02.00\n"},
        },
        QStringLiteral("/tc 00:00:20:00 00:00:21:00\r/file x.tif"));
}

// However long the title, its lines that begin with "/" stay text.
TEST(ReaderTextLines, ALineBeginningWithASlashStaysTextInALongTitle)
{
    const QStringList first = firstLines(33);
    for (const Reader &reader : readers) {
        if (!reader.joined)
            continue;
        SCOPED_TRACE(reader.label);
        ImportSession session;
        const ImportStatus status = importAt25(session, reader.label, fileOf(reader, first + slashLines));
        expectLines(session, status, 1, reader.in, reader.out,
                    (first + QStringList{reader.text ? QString::fromUtf8(reader.text) : slashLines.join(u'\r')}).join(u'\r'));
    }
}

// A remark of Titra's family is a comment line of its title's block, at
// any line: the text lines after one past line 31 stay text.
TEST(ReaderTextLines, ARemarkPastLine31LeavesTheLinesAfterItText)
{
    const QStringList lines = firstLines(31)
                              + QStringList{"** one", "/tc 00:00:20:00 00:00:21:00", "** two", "/style bold", "/file x.tif"};
    for (const char *label : {"Titra", "Titra 2", "Titra 3"}) {
        SCOPED_TRACE(label);
        const Reader &reader = readerNamed(label);
        ImportSession session;
        const ImportStatus status = importAt25(session, label, fileOf(reader, lines));
        expectLines(session, status, 1, reader.in, reader.out,
                    (firstLines(31) + QStringList{"/tc 00:00:20:00 00:00:21:00", "/style bold", "/file x.tif"}).join(u'\r'));
        const QStringList blocks = TitleListText::splitBlocks(session.titlelist());
        ASSERT_EQ(blocks.size(), 1);
        EXPECT_TRUE(TitleBlock::read(blocks[0]).comment.endsWith(QStringLiteral("\r/ ** one\r/ ** two")))
            << blocks[0].toStdString();
    }
}

// A line break inside a cinema text line parts it, as the list and a
// document's editor part it: each line after one stays text, wherever the
// break stands and in whichever form.
TEST(ReaderTextLines, ALineBreakInsideACinemaTextPartsItIntoTextLines)
{
    const struct {
        const char *text; // the Text element's content
        const char *lines;
    } cases[] = {
        {"x&#10;/tc 00:00:50:00 00:00:51:00", "x\r/tc 00:00:50:00 00:00:51:00"},
        {"x\n/style bold", "x\r/style bold"},
        {"x\r\n/file x.tif", "x\r/file x.tif"},
        {"x&#13;/tc 00:00:50:00 00:00:51:00", "x\r/tc 00:00:50:00 00:00:51:00"},
        {"x&#13;&#10;//y", "x\r//y"},
        {"/style bold&#10;x", "/style bold\rx"},
        {"x&#10;&#10;/tc 00:00:50:00 00:00:51:00&#10;y", "x\r/tc 00:00:50:00 00:00:51:00\ry"},
        {"<Font Italic=\"yes\">x&#10;/style bold</Font>", "<i>x\r/style bold</i>"},
    };
    for (const char *label : {"DLP Cinema", "Digital Cinema Distribution Master Subtitle"}) {
        const Reader &reader = readerNamed(label);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(label) + ": " + c.text);
            ImportSession session;
            const ImportStatus status = importAt25(session, label, fileOf(reader, {QString::fromUtf8(c.text), "end"}));
            expectLines(session, status, 1, reader.in, reader.out, QString::fromUtf8(c.lines) + QStringLiteral("\rend"));
        }
    }
}

// Characters a saved document drops before a "/", and the line and
// paragraph separators a document's editor takes for line ends inside a
// line: the line is escaped as the document will hold it, in every reader.
TEST(ReaderTextLines, ALineIsEscapedAsADocumentWillHoldIt)
{
    const QStringList unstorable = {QStringLiteral("\uFFFF/tc 00:00:20:00 00:00:21:00"), QStringLiteral("\uFFFE//x"),
                                    QStringLiteral("a\uFFFF\uFFFEb")};
    const QStringList breaking = {QStringLiteral("a\u2028/tc 00:00:20:00 00:00:21:00"),
                                  QStringLiteral("b\u2029/style bold\u2028/file x.tif")};
    const QString unstorableText = QStringLiteral("/tc 00:00:20:00 00:00:21:00\r//x\rab");
    const QString breakingText = QStringLiteral("a\r/tc 00:00:20:00 00:00:21:00\rb\r/style bold\r/file x.tif");
    for (const Reader &reader : readers) {
        // The first lines of these are marks of their own.
        if (reader.text)
            continue;
        SCOPED_TRACE(reader.label);
        // XML cannot carry the characters a document drops: such a file is refused.
        const QStringList lines = isXml(reader) ? breaking : unstorable + breaking;
        const QString text = isXml(reader) ? breakingText : unstorableText + u'\r' + breakingText;
        ImportSession session;
        const ImportStatus status = importAt25(session, reader.label, fileOf(reader, lines));
        expectLines(session, status, reader.joined ? 1 : lines.size(), reader.in, reader.out, text);
    }
}
