/*
 * Runs a table of small sample files through the converters for text formats and compares the
 * title lists they give. Some tests call a converter directly through ConverterHarness, others go
 * through ImportSession with a format and an encoding set first, then a file imported. Together
 * they check line ends, byte order marks, empty files, reuse of one converter object, and files
 * written by the exporters. The samples table is shared by three of the tests, so a row added
 * there is run by each of them.
 */
#include "ConverterHarness.h"
#include "TestEnvironment.h"

#include "import/ConversionRefused.h"
#include "import/ImportFormats.h"
#include "import/ImportSession.h"
#include "import/cTitlelistConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;
using ConverterHarness::TempFile;

namespace {

// A small file of each text format (LF line ends) and its title-list text at 25.
struct Sample {
    // Must match a label that ImportFormats::find knows and whose row has a converter, since make
    // gives a null pointer otherwise.
    const char *label;
    const char *text;
    // The whole list is compared, with CR between lines and an empty line between titles.
    const char *dump;
};

// Times given as fractions are rounded to frames: at 25, 3,500 is 3 s and 12.5 frames, expected as
// 00:00:03:13, and 5,040 is 5 s and one frame. In the Filmtext Studio sample the second number is
// the last frame shown, so 0-49 ends the title at frame 50, which is 00:00:02:00. The last time in
// the QuickTime sample has no text after it; it ends the title before and starts none.
const Sample samples[] = {
    {"Subrip (.srt)",
     "1\n00:00:01,000 --> 00:00:03,500\nHello\nWorld\n\n2\n00:00:04,000 --> 00:00:05,040\nAgain\n",
     "/file 0001\r/tc 00:00:01:00 00:00:03:13\rHello\rWorld\r\r/file 0002\r/tc 00:00:04:00 00:00:05:01\rAgain"},
    {"Substation Alpha (.ssa)",
     "[Script Info]\nTitle: x\n\n[Events]\n"
     "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
     "Dialogue: Marked=0,0:00:01.50,0:00:03.00,Default,NTP,0000,0000,0000,,Hello, world\n",
     "/file 0001\r/tc 00:00:01:13 00:00:03:00\rHello, world"},
    {"Structured Titles", "HEADER\nline\n\n0001   10:00:01:00,10:00:03:12\nunread\n123456Hello\n123456World",
     "/file 0001\r/tc 10:00:01:00 10:00:03:12\rHello\rWorld"},
    {"QuickTime", "{QTtext} {font:Geneva}\n{timeScale:100}\n[00:00:01.00]\nHello\n[00:00:03.00]\n",
     "/file 0001\r/tc 00:00:01:00 00:00:03:00\rHello"},
    {"Sonic Scenarist (.sst)", "st_format\t 2\n##\nSP_NUMBER\tSTART\tEND\tFILE_NAME\n0001\t00:00:01:00\t00:00:03:12\t0001.bmp",
     "/file 0001\r/tc 00:00:01:00 00:00:03:12"},
    {"Sonic Producer", "0001\t00:00:01:00\t00:00:03:00\tHello\n\t\t\tWorld",
     "/file 0001\r/tc 00:00:01:00 00:00:03:00\rHello\rWorld"},
    {"Adobe Encore Image", "Zone_d'affichage (0,0,720,576)\nR\u00E9pertoire C:\\\n1 00:00:01:00 00:00:03:12 0001.tif",
     "/file 0001\r/tc 00:00:01:00 00:00:03:12"},
    {"Titra", "Header\n@\n100.00-102.00\nHello\n", "/file 0001\r/tc 00:01:04:00 00:01:05:08\rHello"},
    {"Tempo", "#1\t10.00.01.12\t10.00.03.05\nHello\n_Yes_", "/file 0001\r/tc 10:00:01:12 10:00:03:05\rHello\r- Yes -"},
    {"TimeCode", "10:00:01:05\t10:00:03:10\nFirst\nSecond\n\n10.00.04.00 10.00.06.00\nThird",
     "/file 0001\r/tc 10:00:01:05 10:00:03:10\rFirst\rSecond\r\r/file 0002\r/tc 10:00:04:00 10:00:06:00\rThird"},
    {"TimeCode @", "@\n10:00:01:05 10:00:03:10\nFirst\n@\n10:00:04:00 10:00:06:00\nThird",
     "/file 0001\r/tc 10:00:01:05 10:00:03:10\rFirst\r\r/file 0002\r/tc 10:00:04:00 10:00:06:00\rThird"},
    {"Avid DS", "<begin subtitles>\n\n00:00:01:00 00:00:03:12\nHello\nWorld\n\n<end subtitles>\n",
     "/file 0001\r/tc 00:00:01:00 00:00:03:12\rHello\rWorld"},
    {"Cinetyp Film", "ACT 1 0\n1 25 50\n\tHello\n", "/file 0001\r/tc 01:00:01:00 01:00:02:00\rHello"},
    {"Cinetyp TimeCode", "01.00.10.12 - 01.00.12.05\n1 Hello\nWorld",
     "/file 0001\r/tc 01:00:10:12 01:00:12:05\rHello\rWorld"},
    {"Cinetyp TimeCode 2", "12) 10:00:00:00 10:00:02:10\nHello\n\n13) 10:00:03:00 10:00:04:00\n#It",
     "/file 0012\r/tc 10:00:00:00 10:00:02:10\rHello\r\r/file 0013\r/tc 10:00:03:00 10:00:04:00\r<i>It</i>"},
    {"Closed Caption", "*TC 01:00:00:00\nHello\n*ER 0001:00:02:00", "/file 0001\r/tc 01:00:00:00 01:00:02:00\rHello"},
    {"CMX 3600",
     "TITLE: x\n\n001  0001     V     C        01:00:00:00 01:00:05:00 01:00:00:00 01:00:05:00\n"
     "* FROM CLIP NAME:  0012.tif\n",
     "/file 0012\r/tc 01:00:00:00 01:00:05:00"},
    {"Filmtext Studio", "List\n----------\n1 0-25 x 0-49\nHello\n\n\n2 0-50 x 0-74\nWorld",
     "/file 0001\r/tc 00:00:01:00 00:00:02:00\rHello\r\r/file 0002\r/tc 00:00:02:00 00:00:03:00\rWorld"},
    {"MTL Text", "12a 10:00:01:00 10:00:03:12\n<Hello>\n\n13 10:00:04:00 10:00:05:00\nWorld",
     "/file 0012a\r/tc 10:00:01:00 10:00:03:12\r<i>Hello</i>\r\r/file 0013\r/tc 10:00:04:00 10:00:05:00\rWorld"},
    {"Power Subtitling", "1) 10:00:00:00 10:00:02:00\nHello\nWorld\n\n2) 10:00:03:00 10:00:04:00\nAgain\n\n",
     "/file 0001\r/tc 10:00:00:00 10:00:02:00\rHello\rWorld\r\r/file 0002\r/tc 10:00:03:00 10:00:04:00\rAgain"},
};

// Null when the label is unknown or its row has no converter.
std::unique_ptr<cTitlelistConverter> make(const char *label)
{
    const ImportFormat *format = ImportFormats::find(QString::fromLatin1(label));
    return format && format->converter ? format->converter() : nullptr;
}

QString withLineEnds(const char *text, const char *lineEnd)
{
    // The text goes through UTF-8 because the Adobe Encore Image sample holds a letter outside
    // ASCII; the line ends are plain ASCII.
    return QString::fromUtf8(text).replace(QLatin1Char('\n'), QString::fromLatin1(lineEnd));
}

} // namespace

TEST(TextConverters, EveryLineEndReadsAlike)
{
    for (const Sample &sample : samples) {
        for (const char *lineEnd : {"\n", "\r\n", "\r", "\r\r\n"}) {
            // A converter is made anew for each line end, so a failure points to that line end and
            // not to something left from the run before.
            const auto converter = make(sample.label);
            ASSERT_TRUE(converter) << sample.label;
            Settings settings;
            EXPECT_EQ(ConverterHarness::convert(*converter, withLineEnds(sample.text, lineEnd), settings),
                      QString::fromUtf8(sample.dump))
                << sample.label << " with line end " << QByteArray(lineEnd).toHex().toStdString();
            // One EDL is expected for each sample, also for those with two titles.
            EXPECT_EQ(converter->edls.size(), 1) << sample.label;
        }
    }
}

// Through the session as a user imports: a UTF-8 file with a byte order mark,
// and an empty file.
TEST(TextConverters, AByteOrderMarkAndAnEmptyFileThroughTheSession)
{
    for (const Sample &sample : samples) {
        ImportSession session;
        ASSERT_TRUE(session.setFormat(QString::fromLatin1(sample.label)));
        ASSERT_TRUE(session.setEncoding(QStringLiteral("UTF-8")));
        // The three bytes are U+FEFF in UTF-8. They are put on after the text is encoded, so the
        // file starts with exactly one mark.
        const TempFile marked(QStringLiteral("marked.txt"),
                              QByteArray("\xEF\xBB\xBF") + withLineEnds(sample.text, "\r\n").toUtf8());
        ImportStatus status = session.importFile(marked.ref());
        EXPECT_EQ(status.outcome, ImportOutcome::Converted) << sample.label;
        EXPECT_EQ(session.titlelist(), QString::fromUtf8(sample.dump)) << sample.label;
        // Checked apart from the titles, because a converter that skips lines before the first
        // title could hide a mark left in the text.
        EXPECT_FALSE(session.importText().startsWith(QChar(0xFEFF))) << sample.label;

        const TempFile empty(QStringLiteral("empty.txt"), QByteArray());
        // The same session is used again on purpose: its list still holds the titles of the file
        // before, and importing an empty file must clear them without a message.
        status = session.importFile(empty.ref());
        EXPECT_EQ(status.outcome, ImportOutcome::Empty) << sample.label;
        EXPECT_TRUE(status.messages.isEmpty()) << sample.label;
        EXPECT_EQ(session.titlelist(), QString()) << sample.label;
    }
}

// A CR LF file saved again through a text filter that writes each LF as CR
// LF ends its lines in CR CR LF: one line end, as every other kind is. Read
// as a user imports it, each gives the titles, texts and messages of the CR
// LF file.
TEST(TextConverters, EveryKindOfLineEndGivesTheCrLfFilesTitles)
{
    const struct {
        const char *label;
        const char *text; // LF line ends, ending in one
    } files[] = {
        {"Subrip (.srt)", "1\n00:00:01,000 --> 00:00:03,500\nHello\nWorld\n\n2\n00:00:04,000 --> 00:00:05,040\n"
                          "Again\n\n"},
        {"TimeCode", "10:00:01:05\t10:00:03:10\nFirst\nSecond\n\n10.00.04.00 10.00.06.00\nThird\n"},
        {"Adobe Encore Text", "1 10:00:01:00 10:00:03:12 Hello\nWorld\n2 10:00:04:00 10:00:05:00 Next\n"},
    };
    for (const auto &file : files) {
        // Returns the titles and the messages as a pair, so one comparison covers both. The checks
        // inside are EXPECT, as a gtest ASSERT returns without a value and can't stand in a lambda
        // that returns one.
        const auto read = [&file](const char *lineEnd) {
            ImportSession session;
            EXPECT_TRUE(session.setFormat(QString::fromLatin1(file.label)));
            EXPECT_TRUE(session.setEncoding(QStringLiteral("UTF-8")));
            // Each LF is replaced once and the inserted text is not searched again, so a line end
            // that itself holds an LF is fine here.
            const TempFile written(QStringLiteral("list.txt"), QByteArray(file.text).replace("\n", lineEnd));
            const ImportStatus status = session.importFile(written.ref());
            EXPECT_EQ(status.outcome, ImportOutcome::Converted) << file.label << " " << QByteArray(lineEnd).toHex().data();
            return std::pair(session.titlelist(), status.messages);
        };
        const auto crLf = read("\r\n");
        // Without this, four imports that all gave an empty list would agree and the test would
        // pass.
        ASSERT_TRUE(crLf.first.contains(u'/')) << file.label;
        for (const char *lineEnd : {"\r\r\n", "\n", "\r"})
            EXPECT_EQ(read(lineEnd), crLf) << file.label << " " << QByteArray(lineEnd).toHex().data();
    }
}

// One converter object serves every import: a run leaves nothing for the next.
TEST(TextConverters, TwoRunsInARowKeepNoState)
{
    // Lines that carry no times, with two empty lines before the last. What a format makes of them
    // doesn't matter, as long as a used converter and a new one make the same of it.
    const QString other = QStringLiteral("x\ry\r\r\rz");
    // The title-list text, or the refusal of a format whose titles all have their times.
    const auto run = [](cTitlelistConverter &converter, const QString &text, Settings &settings) {
        // A refusal is turned into its text, so that two refusals compare like two lists and a
        // refusal by just one of the converters shows as a difference.
        try {
            return ConverterHarness::convert(converter, text, settings);
        } catch (const ConversionRefused &refusal) {
            return QString::fromUtf8(refusal.what());
        }
    };
    for (const Sample &sample : samples) {
        const auto converter = make(sample.label);
        // Stays unused until the odd text is run, which makes its result the measure for the
        // converter that has already read the sample.
        const auto fresh = make(sample.label);
        Settings settings;
        const QString first = ConverterHarness::convert(*converter, QString::fromUtf8(sample.text), settings);
        EXPECT_EQ(run(*converter, other, settings), run(*fresh, other, settings)) << sample.label;
        EXPECT_EQ(converter->edls.size(), fresh->edls.size()) << sample.label;
        EXPECT_EQ(converter->messages, fresh->messages) << sample.label;
        // The sample is read a third time to see that the odd text, or a refusal thrown part way
        // through it, left nothing behind either.
        EXPECT_EQ(ConverterHarness::convert(*converter, QString::fromUtf8(sample.text), settings), first)
            << sample.label;
    }
}

// Files as this program's exporters write them, read back: the titles come
// back with their times, and with their text where the format carries it.
TEST(TextConverters, RoundTripsOfTheExportersFormats)
{
    struct Case {
        const char *label;
        const char *fixture;
        // Has to be the encoding the fixture was written in, or the accented letter in the
        // expected text won't come back.
        const char *encoding;
        const char *dump;
    };
    // The times fall on frames 12 and 24, which at 25 are 0.48 s and 0.96 s, so formats counting
    // in hundredths or thousandths of a second hold them exactly. Sonic Scenarist and Adobe Encore
    // Image give back times without text, and Sonic Producer gives the text without its italics.
    const Case cases[] = {
        {"Subrip (.srt)", "subrip/exported.srt", "DOS Latin1",
         "/file 0001\r/tc 10:00:01:12 10:00:03:00\rHello\rworld\r\r"
         "/file 0002\r/tc 10:00:04:00 10:00:06:24\rCaf\u00E9 <i>au lait</i>"},
        {"Substation Alpha (.ssa)", "ssa/exported.ssa", "UTF-8",
         "/file 0001\r/tc 10:00:01:12 10:00:03:00\rHello\rworld\r\r"
         "/file 0002\r/tc 10:00:04:00 10:00:06:24\rCaf\u00E9 <i>au lait</i>"},
        {"Sonic Scenarist (.sst)", "scenarist/exported.sst", "UTF-8",
         "/file 0001\r/tc 10:00:01:12 10:00:03:00\r\r/file 0002\r/tc 10:00:04:00 10:00:06:24"},
        {"Sonic Producer", "producer/exported.sst", "Mac Roman",
         "/file 0001\r/tc 10:00:01:12 10:00:03:00\rHello\rworld\r\r"
         "/file 0002\r/tc 10:00:04:00 10:00:06:24\rCaf\u00E9 au lait"},
        {"Adobe Encore Image", "encoreimage/exported.txt", "UTF-8",
         "/file 0001\r/tc 10:00:01:12 10:00:03:00\r\r/file 0002\r/tc 10:00:04:00 10:00:06:24"},
    };
    for (const Case &c : cases) {
        // A new session for each case keeps the format and encoding chosen for one from reaching
        // the next.
        ImportSession session;
        ASSERT_TRUE(session.setFormat(QString::fromLatin1(c.label)));
        ASSERT_TRUE(session.setEncoding(QString::fromLatin1(c.encoding)));
        const ImportStatus status =
            session.importFile(FileRef(TestEnvironment::fixture(QStringLiteral("import/") + QString::fromLatin1(c.fixture))));
        EXPECT_EQ(status.outcome, ImportOutcome::Converted) << c.label;
        EXPECT_EQ(session.titlelist(), QString::fromUtf8(c.dump)) << c.label;
    }
}
