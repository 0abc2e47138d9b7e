// Every format the program both writes and reads, through a table of
// unusual text lines, one mark a line: each title comes back as it went,
// or as the export says it wrote it.
#include "ConverterHarness.h"

#include "OutsideTools.h"
#include "export/ExportFixture.h"
#include "export/SubtitleReaderOracle.h"
#include "export/XmlLintOracle.h"
#include "export/ExportRegistry.h"
#include "import/ImportFormats.h"
#include "titles/TitleBlock.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace {

struct Format {
    const char *exportLabel; // read back by the import row linked to it
    const char *file;
    bool text;          // the file carries the titles' text
    const char *timing; // a line of the format's own timing form, as text
};

// The rows of ExportRegistry that an import row reads back, each once.
const Format formats[] = {
    {"Subrip", "film.srt", true, "00:00:07,000 --> 00:00:08,000"},
    {"Substation Alpha", "film.ssa", true, "Dialogue: Marked=0,0:00:07.00,0:00:08.00,*Default,,0,0,0,,x"},
    {"Quicktime Text", "film.txt", true, "[00:00:07.00]"},
    {"Blue Ray BDN", "film.xml", false, ""},
    {"DLP Cinema", "film.xml", true, "<Subtitle SpotNumber=\"9\">"},
    {"Digital Cinema Distribution Master Subtitle", "film.xml", true, "<Subtitle SpotNumber=\"9\">"},
    {"Cinetyp Timecode", "film.txt", true, "00:00:07:00 00:00:08:00"},
    {"Adobe Encore Text", "film.txt", true, "9 00:00:07:00 00:00:08:00 x"},
    {"Adobe Encore Image", "film.txt", false, ""},
    {"Avid DS", "film.txt", true, "<end subtitles>"},
    {"EDL CMX3600", "film.edl", false, ""},
    {"EBU (stl binary)", "film.stl", true, "00:00:07:00"},
    {"FAB", "film.txt", false, ""},
    {"STL Text", "film.stl", true, "00:00:07:00 , 00:00:08:00 , ^Ix^I"},
    {"Sonic Producer", "film.sst", true, "0009\t00:00:07:00\t00:00:08:00\tx"},
    {"Sonic Scenarist", "film.sst", false, ""},
    {"Scantitling", "film.txt", true, "00:00:07:00 00:00:08:00"},
    {"SoftNI SUB", "film.sub", true, "00:00:07.00\\00:00:08.00"},
};

// The title's text lines in the title list's form ("//" for a line that is
// to begin with "/"); "" for a title without text.
std::vector<QString> textRows(const Format &format)
{
    return {QStringLiteral("//italic start"),
            QStringLiteral("///x"),
            QStringLiteral("#hash"),
            QStringLiteral("*star* and *CODE*"),
            QStringLiteral("*CODE*"),
            QStringLiteral("{brace}"),
            QStringLiteral("}brace"),
            QStringLiteral("[bracket]"),
            QStringLiteral("\tafter a tab"),
            QStringLiteral("first\r\t"),
            QStringLiteral("a\ttab inside"),
            QStringLiteral("a|bar"),
            QStringLiteral("^Bbold^B"),
            QStringLiteral("<font color=red>red</font> words"),
            QStringLiteral("< font color=red>red words"),
            QStringLiteral("first\r   "),
            QStringLiteral("a} b"),
            QStringLiteral("<begin subtitles>"),
            QStringLiteral("first\r") + QString::fromUtf8(format.timing),
            QStringLiteral("first\r") + QString::fromUtf8(format.timing).replace(u' ', u'\t'),
            QStringLiteral("first\r") + QString::fromUtf8(format.timing).replace(u' ', u'\u00A0'),
            QStringLiteral("first\r- 10:30:00 10:31:00 x"),
            QStringLiteral("first\rMeeting 12.05.24 13.05.24 cancelled"),
            QString()};
}

// A list of three titles, the middle one's text lines `text`.
QString listAround(const QString &text)
{
    QString middle = QStringLiteral("/tc 00:00:03:00 00:00:04:00");
    if (!text.isEmpty())
        middle += u'\r' + text;
    return QStringLiteral("/tc 00:00:01:00 00:00:02:00\rBefore\r\r") + middle
           + QStringLiteral("\r\r/tc 00:00:05:00 00:00:06:00\rAfter");
}

// Each title's timing line and text lines (as the list holds them), one
// title to a row from its timing line on; other command lines, and empty
// lines, which a block holds only as its last, are no part of it.
std::vector<std::string> titlesOf(const QString &list, bool text)
{
    std::vector<QStringList> titles;
    for (const QString &line : list.split(u'\r')) {
        if (TitleBlock::isCommand(line, u"/tc"))
            titles.push_back({line});
        else if (text && !titles.empty() && !line.isEmpty() && TitleBlock::kind(line) != TitleBlock::LineKind::Command)
            titles.back() << line;
    }
    std::vector<std::string> rows;
    for (const QStringList &title : titles)
        rows.push_back(title.join(QStringLiteral(" | ")).toStdString());
    return rows;
}

// What the export's warnings say it wrote in place of part of the text:
// each change they name, `"from" → "to"` (a tab shown as "⇥", a no-break
// space as "⍽").
std::vector<std::pair<QString, QString>> changesTold(const QStringList &warnings)
{
    static const QRegularExpression change(QStringLiteral("\"([^\"]*)\" \u2192 \"([^\"]*)\""));
    const auto shown = [](QString text) { return text.replace(u'\u21E5', u'\t').replace(u'\u237D', u'\u00A0'); };
    std::vector<std::pair<QString, QString>> changes;
    for (const QString &warning : warnings) {
        for (const QRegularExpressionMatch &m : change.globalMatch(warning))
            changes.emplace_back(shown(m.captured(1)), shown(m.captured(2)));
    }
    return changes;
}

// The text lines (list form) as the told changes make them: a change of a
// whole line takes that line's place, any other every place in a line
// where it stands (letter case ignored, as the writers replace).
QString stoodIn(const QString &text, const std::vector<std::pair<QString, QString>> &changes)
{
    QStringList lines = text.split(u'\r');
    for (QString &line : lines) {
        for (const auto &[from, to] : changes) {
            if (line == from)
                line = to;
            else
                line.replace(from, to, Qt::CaseInsensitive);
        }
    }
    return lines.join(u'\r');
}

// The file the export window would write of list, and what it told.
ExportSession::Result written(const Format &format, const QString &list)
{
    // Run as the export window previews, without showing what it tells.
    ExportSession exporter;
    exporter.SetApplicationFacts(ExportFixture::application());
    exporter.SetFormat(QString::fromLatin1(format.exportLabel));
    exporter.SetDocument(ExportFixture::document(list));
    exporter.options().setValue(QStringLiteral("textencoding"), QStringLiteral("UTF-8"));
    return exporter.RunPreview(exporter.TakeSnapshot());
}

const Format &formatOf(const char *label)
{
    for (const Format &format : formats) {
        if (QByteArray(format.exportLabel) == label)
            return format;
    }
    throw std::logic_error(label);
}

TEST(TextLinesRoundTrip, EveryTwoWayFormatIsInTheTable)
{
    std::set<std::string> twoWay;
    for (const ExportFormat *row : ExportRegistry::rows()) {
        if (ImportFormats::importRowOf(QString::fromUtf8(row->label)))
            twoWay.insert(row->label);
    }
    std::set<std::string> listed;
    for (const Format &format : formats)
        listed.insert(format.exportLabel);
    EXPECT_EQ(listed, twoWay);
}

TEST(TextLinesRoundTrip, EachLineComesBackOrIsNamed)
{
    for (const Format &format : formats) {
        for (const QString &text : textRows(format)) {
            const QString list = listAround(text);
            SCOPED_TRACE(std::string(format.exportLabel) + ": " + list.toStdString());
            const ExportSession::Result file = written(format, list);
            ASSERT_FALSE(file.bytes.isEmpty());
            const ImportFormat *reader = ImportFormats::importRowOf(QString::fromLatin1(format.exportLabel));
            ASSERT_TRUE(reader);
            ImportSession session;
            ASSERT_TRUE(session.setFrameRate(QStringLiteral("25")));
            const ImportStatus status = ConverterHarness::importBytes(
                session, QString::fromUtf8(reader->label), QStringLiteral("UTF-8"), QString::fromLatin1(format.file),
                file.bytes);
            EXPECT_EQ(status.outcome, ImportOutcome::Converted);
            const std::vector<std::string> read = titlesOf(session.titlelist(), format.text);
            // A title without text has no place in a format without text:
            // the timing of those that have one comes back.
            if (!format.text) {
                EXPECT_EQ(read, titlesOf(text.isEmpty() ? listAround(QStringLiteral("x")) : list, false));
                continue;
            }
            EXPECT_EQ(status.messages.join(u'\n').toStdString(), "");
            if (text.isEmpty() && !file.warnings.isEmpty()) {
                // A title without text, left out and named: the neighbours come back.
                EXPECT_EQ(read, (std::vector<std::string>{"/tc 00:00:01:00 00:00:02:00 | Before",
                                                          "/tc 00:00:05:00 00:00:06:00 | After"}));
                continue;
            }
            // Each title as it went, the middle one as the export says it
            // wrote it: a stand-in named but not written, or written but
            // not named, shows here.
            const std::vector<std::pair<QString, QString>> changes = changesTold(file.warnings);
            if (changes.empty() && !file.warnings.isEmpty()) {
                // Another warning (a character no code table holds, left
                // out): the neighbours come back all the same.
                ASSERT_EQ(read.size(), 3u);
                EXPECT_EQ(read.front(), "/tc 00:00:01:00 00:00:02:00 | Before");
                EXPECT_EQ(read.back(), "/tc 00:00:05:00 00:00:06:00 | After");
                continue;
            }
            EXPECT_EQ(read, titlesOf(listAround(stoodIn(text, changes)), true));
        }
    }
}

// Further lines of numbers, a clock's time and angle signs, as scripts hold
// them: no reader takes one for its own marks, so each is written as it
// stands and comes back so, nothing told.
const char *const plainLines[] = {
    "Call 555 1234 now",
    "from 1939 1945 on",
    "1 000 000 d'euros !",
    "Les 3\u00A0000 hommes",
    "5 4 3 2 1",
    "1 2 3 go!",
    "0800 123 456",
    "Rooms 101 102 and 103",
    "Flight 714 715 cancelled",
    "- 3 10:30 the",
    "\u00E9lan 3 2024 se\u00F1or.",
    "x < 5 and y > 3",
    "a <= b >= c",
    "<-- this way -->",
    "0123456789:;<=>?",
};

// The titles the import row of format reads from bytes, and what it told.
std::pair<std::vector<std::string>, QStringList> readBack(const Format &format, const QByteArray &bytes)
{
    const ImportFormat *reader = ImportFormats::importRowOf(QString::fromLatin1(format.exportLabel));
    if (!reader)
        throw std::logic_error(format.exportLabel);
    ImportSession session;
    EXPECT_TRUE(session.setFrameRate(QStringLiteral("25")));
    const ImportStatus status = ConverterHarness::importBytes(session, QString::fromUtf8(reader->label),
                                                              QStringLiteral("UTF-8"), QString::fromLatin1(format.file),
                                                              bytes);
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    return {titlesOf(session.titlelist(), format.text), status.messages};
}

TEST(TextLinesRoundTrip, PlainLinesComeBackAsTheyWent)
{
    for (const Format &format : formats) {
        if (!format.text)
            continue;
        for (const char *line : plainLines) {
            const QString list = listAround(QStringLiteral("first\r") + QString::fromUtf8(line));
            SCOPED_TRACE(std::string(format.exportLabel) + ": " + line);
            const ExportSession::Result file = written(format, list);
            EXPECT_EQ(file.warnings.join(u'\n').toStdString(), "");
            const auto [read, told] = readBack(format, file.bytes);
            EXPECT_EQ(told.join(u'\n').toStdString(), "");
            EXPECT_EQ(read, titlesOf(list, true));
        }
    }
}

// ffmpeg reads the same three events from the SubRip, SSA and STL Text
// files of every row, the neighbours' text as it went; xmllint finds the
// cinema files well formed.
TEST(TextLinesRoundTrip, IndependentReadersKeepTheTitlesApart)
{
    const struct {
        const char *label;
        const char *name;
    } read[] = {{"Subrip", "film.srt"}, {"Substation Alpha", "film.ssa"}, {"STL Text", "film.stl"}};
    for (const QString &text : textRows(formatOf("Subrip"))) {
        if (text.isEmpty())
            continue;
        const QString list = listAround(text);
        if (OutsideTools::installed(QStringLiteral("ffmpeg"))) {
            for (const auto &one : read) {
                SCOPED_TRACE(std::string(one.label) + ": " + list.toStdString());
                const SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(
                    written(formatOf(one.label), list).bytes, QString::fromLatin1(one.name), QStringLiteral("srt"));
                EXPECT_EQ(reading.errors, QString());
                ASSERT_EQ(reading.events.size(), 3);
                EXPECT_EQ(reading.events.first().text, QStringLiteral("Before"));
                EXPECT_EQ(reading.events.last().text, QStringLiteral("After"));
            }
            // Nor does ffmpeg take any of the middle title's SubRip text for
            // a tag of its own (an override, once it is SSA).
            const SubtitleReaderOracle::Reading styled = SubtitleReaderOracle::read(
                written(formatOf("Subrip"), list).bytes, QStringLiteral("film.srt"), QStringLiteral("ass"));
            ASSERT_EQ(styled.events.size(), 3);
            EXPECT_FALSE(styled.events[1].text.contains(QStringLiteral("{\\"))) << styled.events[1].text.toStdString();
        }
        if (OutsideTools::installed(QStringLiteral("xmllint"))) {
            for (const char *label : {"DLP Cinema", "Digital Cinema Distribution Master Subtitle"})
                EXPECT_EQ(XmlLintOracle::problems(written(formatOf(label), list).bytes), QString()) << label;
        }
    }
}

} // namespace
