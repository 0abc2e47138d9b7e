/*
 * Tests an import session from the choices to the finished list: format, encoding and frame rate
 * are chosen by their menu texts, importFile reads and converts a file, and convert runs again
 * over what the session holds. The tests bring small formats of their own: one turns lines into
 * titles, one keeps raw bytes, one echoes its text as a reading exporter. These keep what a run
 * gave them, while the session shows its result, messages and progress. Later tests cover files
 * converted once, size limits and titles handed over in place of text.
 */
#include "ConverterHarness.h"
#include "TestConverters.h"
#include "TestEnvironment.h"

#include "import/ImportProgress.h"
#include "import/ImportReader.h"
#include "import/ImportSession.h"
#include "import/ImportStyleSource.h"
#include "import/cTitlelistConverter.h"
#include "titles/TitleSource.h"
#include "platform/InputLimits.h"
#include "platform/NilObjectError.h"
#include "platform/OutOfBoundsError.h"
#include "platform/Text.h"
#include "style/Subtitle.h"

#include "platform/ScratchFifo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ConverterHarness::TempFile;

using TestConverters::LineConverter;

namespace {

// Keeps the bytes it was given and makes no titles, so that a test can compare them with the file.
class BytesConverter : public cTitlelistConverter {
public:
    BytesConverter();
    QByteArray received;

protected:
    void DoConvertBinary(const QByteArray &bytes) override { received = bytes; }
};

// A title per line, reporting its progress over the lines as a record loop does.
class SteppingConverter : public cTitlelistConverter {
public:
    SteppingConverter();

protected:
    void DoConvert(const QString &text) override
    {
        const QStringList lines = text.split(u'\r');
        for (qint32 i = 0; i < lines.size(); ++i) {
            ProgressStep(i, qint32(lines.size()));
            cTitle title;
            title.lines << lines[i];
            titlelist.titles << title;
        }
    }
};

// Keeps the text and setup of its last run; the word in front of the returned text shows that the
// list came from the reader.
class EchoReader : public ImportReader {
public:
    QString content;
    ImportReaderSetup setup;
    QString Import(const QString &text, const ImportReaderSetup &s) override
    {
        content = text;
        setup = s;
        return QStringLiteral("echo ") + text;
    }
};

std::unique_ptr<ImportReader> echo() { return std::make_unique<EchoReader>(); }

// The session looks formats up by these labels. A row has either a converter or a reader, and
// binary asks for the file's raw bytes in place of text.
constexpr ImportFormat linesFormat{.label = "Lines", .converter = makeConverter<LineConverter>};
constexpr ImportFormat bytesFormat{.label = "Bytes", .converter = makeConverter<BytesConverter>, .binary = true};
constexpr ImportFormat echoFormat{.label = "Echo", .reader = echo};
const ImportFormat *const testFormats[] = {&linesFormat, &bytesFormat, &echoFormat};

// Defined only here because of a circle: the format names makeConverter of the class, which must
// be declared before it, and the constructor passes the format on to its base.
BytesConverter::BytesConverter() : cTitlelistConverter(bytesFormat) {}

constexpr ImportFormat steppingFormat{.label = "Steps", .converter = makeConverter<SteppingConverter>};
SteppingConverter::SteppingConverter() : cTitlelistConverter(steppingFormat) {}

// Logs each call in order with its show flag, so that a test can compare a whole run, the hiding
// at the end included.
class RecordingProgressBar : public ImportProgress {
public:
    QList<std::pair<int, bool>> steps;
    void SetProgress(int value, bool show) override { steps.append({value, show}); }
};

// The pointer may be null, which stands for no style chosen.
class FixedStyle : public ImportStyleSource {
public:
    std::shared_ptr<const Subtitle> style;
    std::shared_ptr<const Subtitle> chosenStyle() override { return style; }
};

class ImportSessionTest : public ::testing::Test {
protected:
    // The session gets the small formats, and UTF-8 in place of its default, Mac Roman.
    ImportSessionTest() : session(testFormats)
    {
        session.setProgress(&progress);
        session.setEncoding(QStringLiteral("UTF-8"));
    }
    // Chooses the Lines format and gives its converter; the cast holds because that row makes a
    // LineConverter. Tests read the reference after later runs and format changes, so they rely on
    // the session keeping the converter it made.
    LineConverter &lineConverter()
    {
        session.setFormat(QStringLiteral("Lines"));
        return static_cast<LineConverter &>(*session.CurrentConverter());
    }

    ImportSession session;
    RecordingProgressBar progress;
};

} // namespace

TEST_F(ImportSessionTest, ChoicesByTheirTexts)
{
    ImportSession fresh(testFormats);
    EXPECT_EQ(fresh.format(), QString());
    EXPECT_EQ(fresh.encoding(), QStringLiteral("Mac Roman"));
    EXPECT_EQ(fresh.frameRate(), QStringLiteral("25"));
    EXPECT_EQ(fresh.TC().Fps(), 25.0);
    // A text that is no menu row returns false. Case is free, and the getter gives the menu's own
    // spelling: "lines" comes back as "Lines".
    EXPECT_FALSE(fresh.setFormat(QStringLiteral("No such format")));
    EXPECT_FALSE(fresh.setEncoding(QStringLiteral("MacRoman"))); // an alias, not a menu row
    EXPECT_FALSE(fresh.setFrameRate(QStringLiteral("29.97 DF")));
    EXPECT_TRUE(fresh.setFormat(QStringLiteral("lines")));
    EXPECT_EQ(fresh.format(), QStringLiteral("Lines"));
    EXPECT_TRUE(fresh.setEncoding(QStringLiteral("windows latin1")));
    EXPECT_EQ(fresh.encoding(), QStringLiteral("Windows Latin1"));
    EXPECT_TRUE(fresh.setFrameRate(QStringLiteral("23.98")));
    // The timecode counts with the exact rate, 24000 / 1001 or about 23.976, while a converter
    // gets the rounded 23.98 of the menu.
    EXPECT_DOUBLE_EQ(fresh.TC().Fps(), 24000.0 / 1001);
    EXPECT_EQ(ImportSession::frameRates(), (QStringList{"23.98", "24", "25", "29.97", "30"}));
}

TEST_F(ImportSessionTest, ConvertsAFileWithTheProgressSteps)
{
    LineConverter &converter = lineConverter();
    session.setFrameRate(QStringLiteral("23.98"));
    TempFile file(QStringLiteral("film.txt"), "one\r\ntwo");
    const ImportStatus status = session.importFile(file.ref());
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    // An empty line parts the titles in the list, while importText keeps the file's own line ends.
    EXPECT_EQ(session.titlelist(), QStringLiteral("one\r\rtwo"));
    EXPECT_EQ(session.importText(), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(session.documentname(), QStringLiteral("film.txt"));
    EXPECT_EQ(converter.documentname, QStringLiteral("film.txt"));
    EXPECT_DOUBLE_EQ(converter.framerate, 23.98);
    EXPECT_EQ(converter.tc, &session.TC());
    EXPECT_TRUE(converter.clipnames);
    // 72 is what a run uses when no style source gives a style.
    EXPECT_EQ(converter.charactercount, 72);
    EXPECT_EQ(converter.userencoding, TextEncoding::utf8());
    // No steps of the converter's own are expected here, so the run goes from 50 straight to 90;
    // the bar is hidden twice at the end.
    const QList<std::pair<int, bool>> steps = {{0, true}, {10, true}, {20, true}, {33, true}, {50, true},
                                               {90, true}, {100, true}, {0, false}, {0, false}};
    EXPECT_EQ(progress.steps, steps);
}

// The converter's progress over its records (33 to 99) is shown inside the
// run's step, between 50 and 90, and only while the run lasts.
TEST(ImportSessionProgress, TheConvertersProgressIsShownWithinTheRunsStep)
{
    const ImportFormat *const formats[] = {&steppingFormat};
    ImportSession session(formats);
    RecordingProgressBar bar;
    session.setProgress(&bar);
    ASSERT_TRUE(session.setFormat(QStringLiteral("Steps")));
    QByteArray lines;
    for (int i = 0; i < 100; ++i)
        lines += "line\n";
    // Without its last line end the text has exactly 100 lines, and a report is shown for every
    // tenth.
    lines.chop(1);
    TempFile file(QStringLiteral("lines.txt"), lines);
    ASSERT_EQ(session.importFile(file.ref()).outcome, ImportOutcome::Converted);
    QList<std::pair<int, bool>> steps = {{0, true}, {10, true}, {20, true}, {33, true}, {50, true}};
    for (const int value : {63, 65, 68, 70, 73, 76, 78, 81, 84, 86})
        steps.append({value, true});
    steps.append({{90, true}, {100, true}, {0, false}, {0, false}});
    EXPECT_EQ(bar.steps, steps);
    // The converter must not keep a pointer to the progress of a finished run.
    EXPECT_EQ(session.CurrentConverter()->myprogress, nullptr);

    // Without a bar the converter reports nowhere.
    session.setProgress(nullptr);
    // The content read before is still held, so this converts again without reading the file; the
    // unchanged count shows that the old bar was told nothing.
    EXPECT_EQ(session.convert().outcome, ImportOutcome::Converted);
    EXPECT_EQ(bar.steps.size(), steps.size());
}

TEST_F(ImportSessionTest, HandedOverTitlesAreTheTitlesOfTheTextTheyReplace)
{
    lineConverter();
    // With the hand-over on, a run gives its titles as an object and leaves both the list text and
    // the converter's own titles empty, so a long list is not held twice.
    session.setHandOverTitles(true);
    TempFile plain(QStringLiteral("plain.txt"), "one\ntwo");
    ASSERT_EQ(session.importFile(plain.ref()).outcome, ImportOutcome::Converted);
    ASSERT_NE(session.titles(), nullptr);
    EXPECT_EQ(session.titles()->size(), 2);
    EXPECT_EQ(session.titles()->text(), QStringLiteral("one\r\rtwo"));
    EXPECT_TRUE(session.titlelist().isEmpty());
    EXPECT_TRUE(session.converter()->titlelist.titles.isEmpty());

    // A line that would read back as a command, or a control character the
    // text leaves out, keeps the text.
    for (const QByteArray &odd : {QByteArray("one\n/style italic"), QByteArray("one\ntw\x01o")}) {
        // When the titles cannot stand for their text, titles() is null and titlelist() holds the
        // list: a caller has to be ready for either.
        TempFile file(QStringLiteral("odd.txt"), odd);
        ASSERT_EQ(session.importFile(file.ref()).outcome, ImportOutcome::Converted);
        EXPECT_EQ(session.titles(), nullptr);
        EXPECT_TRUE(session.titlelist().startsWith(QStringLiteral("one\r\r"))) << session.titlelist().toStdString();
        EXPECT_FALSE(session.titlelist().contains(u'\x01'));
    }

    // A failure leaves no titles of an earlier run behind.
    session.importFile(plain.ref());
    ASSERT_NE(session.titles(), nullptr);
    // A line saying bounds makes the test converter throw, so this run fails after its first
    // title.
    TempFile bad(QStringLiteral("bad.txt"), "one\nbounds");
    EXPECT_EQ(session.importFile(bad.ref()).outcome, ImportOutcome::Failed);
    EXPECT_EQ(session.titles(), nullptr);
    session.importFile(plain.ref());
    session.clear();
    EXPECT_EQ(session.titles(), nullptr);

    // Without the hand-over the result is always text.
    session.setHandOverTitles(false);
    session.importFile(plain.ref());
    EXPECT_EQ(session.titles(), nullptr);
    EXPECT_EQ(session.titlelist(), QStringLiteral("one\r\rtwo"));
}

TEST_F(ImportSessionTest, AnUnreadableFileClearsThePreviousResultAndSaysSo)
{
    lineConverter();
    TempFile good(QStringLiteral("good.txt"), "kept?");
    session.importFile(good.ref());
    ASSERT_FALSE(session.titlelist().isEmpty());
    // Emptied so that the last step checked below belongs to the failed import.
    progress.steps.clear();
    const ImportStatus status = session.importFile(FileRef(good.ref().path() + QStringLiteral(".missing")));
    EXPECT_EQ(status.outcome, ImportOutcome::Failed);
    EXPECT_FALSE(status.ok());
    ASSERT_EQ(status.messages.size(), 1);
    EXPECT_TRUE(status.messages[0].contains(QStringLiteral("\"good.txt.missing\""))) << status.messages[0].toStdString();
    EXPECT_TRUE(status.messages[0].contains(QStringLiteral("\"Lines\"")));
    // Text, name and content of the earlier file all go, so nothing of good.txt can be taken for
    // the file that failed.
    EXPECT_TRUE(session.titlelist().isEmpty());
    EXPECT_TRUE(session.importText().isEmpty());
    EXPECT_TRUE(session.documentname().isEmpty());
    EXPECT_TRUE(session.content().isEmpty());
    EXPECT_EQ(progress.steps.last(), std::make_pair(0, false));
    // The failed file stays the one to read again.
    EXPECT_EQ(session.importfile().name(), QStringLiteral("good.txt.missing"));
}

TEST_F(ImportSessionTest, AFailingConverterClearsTheResultAndNamesFileAndFormat)
{
    lineConverter();
    TempFile good(QStringLiteral("good.txt"), "fine");
    session.importFile(good.ref());
    TempFile bad(QStringLiteral("bad.txt"), "one\nbounds\nthree");
    const ImportStatus status = session.importFile(bad.ref());
    EXPECT_EQ(status.outcome, ImportOutcome::Failed);
    ASSERT_EQ(status.messages.size(), 1);
    // The words after the colon come from the converter's error; the session puts file and format
    // in front.
    EXPECT_EQ(status.messages[0],
              QStringLiteral("The file \"bad.txt\" could not be converted as \"Lines\": index 9 out of range."));
    EXPECT_TRUE(session.titlelist().isEmpty());
    EXPECT_EQ(progress.steps.last(), std::make_pair(0, false));
}

TEST_F(ImportSessionTest, AMissingObjectKeepsThePartAlreadyRead)
{
    lineConverter();
    // A line saying nil makes the converter meet a missing object. Unlike the range error above,
    // this ends the run as converted: the title before it stays, the lines from there on give
    // none, and the message tells of it.
    TempFile file(QStringLiteral("part.txt"), "one\nnil\nthree");
    const ImportStatus status = session.importFile(file.ref());
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    ASSERT_EQ(status.messages.size(), 1);
    EXPECT_TRUE(status.messages[0].startsWith(QStringLiteral("Could not convert the file. Please send the file to ")));
    EXPECT_EQ(session.titlelist(), QStringLiteral("one"));
}

TEST_F(ImportSessionTest, ByteOrderMarksChooseTheEncodingRow)
{
    LineConverter &converter = lineConverter();
    // The bytes are FF FE 41 00 E9 00. The literal is split because A is a hex digit and would be
    // read into the escape before it, and the length is given because a zero byte would end the
    // string.
    TempFile le(QStringLiteral("le.txt"), QByteArray("\xFF\xFE" "A\0\xE9\0", 6));
    session.importFile(le.ref());
    EXPECT_EQ(session.encoding(), QStringLiteral("UTF-16"));
    EXPECT_EQ(converter.received, QStringLiteral("A\u00E9"));
    // The encoding row follows the mark, while the converter's userencoding is still UTF-8.
    EXPECT_EQ(converter.userencoding, TextEncoding::utf8());
    TempFile marked(QStringLiteral("utf8.txt"), "\xEF\xBB\xBF" "caf\xC3\xA9");
    session.importFile(marked.ref());
    EXPECT_EQ(session.encoding(), QStringLiteral("UTF-8"));
    EXPECT_EQ(converter.received, QStringLiteral("caf\u00E9"));
    // A mark names its encoding whatever encoding was chosen.
    session.setEncoding(QStringLiteral("Windows Latin1"));
    // The same file again, after a choice that would read its bytes otherwise: the mark wins and
    // the row moves back to UTF-8.
    session.importFile(marked.ref());
    EXPECT_EQ(session.encoding(), QStringLiteral("UTF-8"));
    EXPECT_EQ(converter.received, QStringLiteral("caf\u00E9"));
    session.setEncoding(QStringLiteral("Mac Roman"));
    session.importFile(le.ref());
    EXPECT_EQ(session.encoding(), QStringLiteral("UTF-16"));
    EXPECT_EQ(converter.received, QStringLiteral("A\u00E9"));
    // Without a mark the chosen encoding reads the file.
    TempFile plain(QStringLiteral("plain.txt"), "caf\xE9");
    session.setEncoding(QStringLiteral("Windows Latin1"));
    session.importFile(plain.ref());
    EXPECT_EQ(session.encoding(), QStringLiteral("Windows Latin1"));
    EXPECT_EQ(converter.received, QStringLiteral("caf\u00E9"));
}

// Bytes the chosen encoding cannot read are told once a conversion, with
// the encoding's menu name, whoever reads the text; a binary format reads
// no text, and an encoding that fits says nothing.
TEST_F(ImportSessionTest, BytesNotValidInTheEncodingAreToldOnceAConversion)
{
    LineConverter &converter = lineConverter();
    // E9, E0 and E8 each open a UTF-8 sequence that the next byte does not continue, so each
    // counts as one bad byte and becomes one U+FFFD.
    TempFile latin(QStringLiteral("latin.txt"), "Caf\xE9 \xE0 la cr\xE8me");
    const QString many = QString::fromUtf8("latin.txt: 3 bytes of this file are not valid in the text encoding "
                                           "\u201cUTF-8\u201d and were replaced; choose another encoding to read them.");
    ImportStatus status = session.importFile(latin.ref());
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_EQ(status.messages, QStringList{many});
    EXPECT_EQ(converter.received, QStringLiteral("Caf\uFFFD \uFFFD la cr\uFFFDme"));
    // Told again, as a second conversion is a run of its own, even without reading the file.
    EXPECT_EQ(session.convert().messages, QStringList{many});
    session.setFormat(QStringLiteral("Echo"));
    EXPECT_EQ(session.convert().messages, QStringList{many});
    session.setFormat(QStringLiteral("Bytes"));
    EXPECT_EQ(session.convert().messages, QStringList());

    // Chosen again for its effect only; the reference taken at the top is the one read below.
    lineConverter();
    session.setEncoding(QStringLiteral("Windows Latin1"));
    EXPECT_EQ(session.importFile(latin.ref()).messages, QStringList());
    EXPECT_EQ(converter.received, QStringLiteral("Caf\u00E9 \u00E0 la cr\u00E8me"));

    session.setEncoding(QStringLiteral("DOS Japanese"));
    // 82 A0 is one two-byte character, U+3042; the 82 after it opens another that the file does
    // not finish. That is one bad byte, which also tests the singular wording.
    TempFile cut(QStringLiteral("cut.txt"), "\x82\xA0\x82");
    EXPECT_EQ(session.importFile(cut.ref()).messages,
              QStringList{QString::fromUtf8("cut.txt: 1 byte of this file is not valid in the text encoding "
                                            "\u201cDOS Japanese\u201d and was replaced; choose another encoding to "
                                            "read it.")});
    EXPECT_EQ(converter.received, QStringLiteral("\u3042\uFFFD"));

    // Where a byte order mark names the encoding, no other would be read:
    // the bytes are told without that advice.
    TempFile marked(QStringLiteral("marked.txt"), "\xEF\xBB\xBF" "Caf\xE9");
    EXPECT_EQ(session.importFile(marked.ref()).messages,
              QStringList{QString::fromUtf8("marked.txt: 1 byte of this file is not valid in the text encoding "
                                            "\u201cUTF-8\u201d that the file names and was replaced.")});
    EXPECT_EQ(converter.received, QStringLiteral("Caf\uFFFD"));

    // A file that cannot be read tells nothing of the one before.
    const ImportStatus missing = session.importFile(FileRef(latin.ref().path() + QStringLiteral(".gone")));
    EXPECT_EQ(missing.outcome, ImportOutcome::Failed);
    EXPECT_EQ(missing.messages.size(), 1);
    EXPECT_FALSE(missing.messages.join(u' ').contains(QStringLiteral("not valid")));
}

TEST_F(ImportSessionTest, AnEncodingThisSystemLacksIsRefused)
{
    lineConverter();
    // Mac Tamil can be chosen, as it is a row of the menu; it is the import that refuses, because
    // the system cannot decode it.
    session.setEncoding(QStringLiteral("Mac Tamil"));
    TempFile file(QStringLiteral("tamil.txt"), "x");
    const ImportStatus status = session.importFile(file.ref());
    EXPECT_EQ(status.outcome, ImportOutcome::Failed);
    ASSERT_EQ(status.messages.size(), 1);
    EXPECT_TRUE(status.messages[0].contains(QStringLiteral("\"Mac Tamil\"")));
    EXPECT_TRUE(status.messages[0].contains(QStringLiteral("\"tamil.txt\"")));
    EXPECT_TRUE(session.importText().isEmpty());
}

TEST_F(ImportSessionTest, RtfGivesPlainTextAndItalicMapToConvertersOnly)
{
    LineConverter &converter = lineConverter();
    const FileRef rtf(TestEnvironment::fixture(QStringLiteral("rtf/pandoc.rtf")));
    session.importFile(rtf);
    EXPECT_EQ(session.encoding(), QStringLiteral("UTF-8")); // ASCII has no row
    EXPECT_TRUE(converter.received.startsWith(QStringLiteral("Plain line with italic words inside.")));
    // The map marks each character of the RTF's text, whose end the
    // converter does not get.
    EXPECT_EQ(session.italicstring().size(), Text::length(session.importText()));
    // Only blank lines at the end are missing, so a position in the converter's text is the same
    // in the map.
    EXPECT_EQ(converter.received, Text::withoutTrailingBlankLines(Text::fileToCR(session.importText())));
    EXPECT_EQ(converter.italicstring, session.italicstring());
    EXPECT_TRUE(converter.IsItalic(Text::indexOfExact(converter.received, QStringLiteral("italic"))));
    EXPECT_FALSE(converter.IsItalic(1));
    session.setFormat(QStringLiteral("Echo"));
    session.importFile(rtf);
    // A reading exporter gets the RTF source itself and not the plain text drawn from it.
    EXPECT_TRUE(session.titlelist().startsWith(QStringLiteral("echo {\\rtf")));
}

TEST_F(ImportSessionTest, BinaryFormatsGetEveryByteAndShowTheRawView)
{
    session.setFormat(QStringLiteral("Bytes"));
    // Starts like a marked UTF-16 file, but a binary format knows no marks: all 8 bytes arrive,
    // the encoding stays, and the view shows a dot for each byte that cannot be printed, here FF,
    // FE, 0D, 0A and 00.
    const QByteArray data("\xFF\xFE" "ab\r\n\0z", 8);
    TempFile file(QStringLiteral("raw.bin"), data);
    session.importFile(file.ref());
    EXPECT_EQ(static_cast<BytesConverter *>(session.CurrentConverter())->received, data);
    EXPECT_EQ(session.importText(), QStringLiteral("..ab...z\r"));
    EXPECT_EQ(session.encoding(), QStringLiteral("UTF-8"));
}

TEST_F(ImportSessionTest, ReadingExportersGetTheirSetupAtEveryRun)
{
    session.setFormat(QStringLiteral("Echo"));
    session.setFrameRate(QStringLiteral("23.98"));
    session.setEncoding(QStringLiteral("Windows Latin1"));
    TempFile file(QStringLiteral("list.txt"), "caf\xE9");
    EXPECT_EQ(session.importFile(file.ref()).outcome, ImportOutcome::Converted);
    EXPECT_EQ(session.titlelist(), QStringLiteral("echo caf\u00E9"));
    EXPECT_EQ(session.converter(), nullptr);
    auto &reader = static_cast<EchoReader &>(*session.CurrentExporter());
    EXPECT_EQ(reader.setup.dict.keys(), (QStringList{"textencoding", "framerate"}));
    EXPECT_EQ(reader.setup.dict.value(QStringLiteral("textencoding")).toString(), QStringLiteral("Windows Latin1"));
    // The reader's timecode gives the whole number 24 for 23.98.
    EXPECT_EQ(reader.setup.tc.GetFps(), 24.0);
    // A reader gets a style even though this session has no style source.
    ASSERT_TRUE(reader.setup.style);
    // A frame rate chosen after the read reaches the next run's timecode.
    session.setFrameRate(QStringLiteral("30"));
    // Each run fills the setup from the current choices, so the new rate arrives without reading
    // the file again. The split distance is 3 until one is set.
    session.convert();
    EXPECT_EQ(reader.setup.tc.GetFps(), 30.0);
    EXPECT_EQ(reader.setup.dict.value(QStringLiteral("framerate")).toString(), QStringLiteral("30"));
    EXPECT_EQ(reader.setup.splitdistance, 3);
    session.setSplitDistance(7);
    session.convert();
    EXPECT_EQ(reader.setup.splitdistance, 7);
}

// A format whose files are always in one encoding is read in it until an
// encoding is chosen (a job that names none); a chosen one rules.
TEST(ImportSessionEncoding, AFormatsOwnEncodingHoldsUntilOneIsChosen)
{
    constexpr ImportFormat utf8Lines{.label = "Lines", .converter = makeConverter<LineConverter>, .encoding = "UTF-8"};
    constexpr ImportFormat utf8Echo{.label = "Echo", .reader = echo, .encoding = "UTF-8"};
    const ImportFormat *const formats[] = {&utf8Lines, &utf8Echo};
    TempFile file(QStringLiteral("cafe.txt"), "Caf\xC3\xA9");
    for (const char *label : {"Lines", "Echo"}) {
        SCOPED_TRACE(label);
        ImportSession session(formats);
        EXPECT_EQ(session.encoding(), QStringLiteral("Mac Roman"));
        ASSERT_TRUE(session.setFormat(QString::fromLatin1(label)));
        // Choosing the format is enough to change the row, as no encoding has been chosen yet.
        EXPECT_EQ(session.encoding(), QStringLiteral("UTF-8"));
        ASSERT_TRUE(session.importFile(file.ref()).ok());
        // Compared at its end only, as Echo puts a word in front.
        EXPECT_TRUE(session.titlelist().endsWith(QStringLiteral("Caf\u00E9")));
        if (auto *converter = session.CurrentConverter())
            EXPECT_EQ(converter->userencoding, TextEncoding::utf8());
        else
            EXPECT_EQ(static_cast<EchoReader *>(session.CurrentExporter())->setup.dict.value(QStringLiteral("textencoding")).toString(),
                      QStringLiteral("UTF-8"));
        ASSERT_TRUE(session.setEncoding(QStringLiteral("Mac Roman")));
        ASSERT_TRUE(session.importFile(file.ref()).ok());
        EXPECT_TRUE(session.titlelist().endsWith(QStringLiteral("Caf\u221A\u00A9")));
    }
    // A format of no encoding of its own is read in the chosen one.
    ImportSession plain(testFormats);
    plain.setFormat(QStringLiteral("Lines"));
    EXPECT_EQ(plain.encoding(), QStringLiteral("Mac Roman"));
}

TEST_F(ImportSessionTest, TheStyleSourceGivesTheCharactersPerLine)
{
    LineConverter &converter = lineConverter();
    FixedStyle source;
    auto style = std::make_shared<Subtitle>();
    source.style = style;
    session.setStyleSource(&source);
    TempFile file(QStringLiteral("a.txt"), "a");
    session.importFile(file.ref());
    EXPECT_EQ(converter.charactercount, style->CalculateCharactersPerLine());
    // The source is asked again at the next run, and a null style brings back the 72 characters.
    source.style = nullptr;
    session.convert();
    EXPECT_EQ(converter.charactercount, 72);
}

TEST_F(ImportSessionTest, AFileReadWithoutAFormatIsConvertedOnceOneIsChosen)
{
    session.setEncoding(QStringLiteral("Windows Latin1"));
    TempFile file(QStringLiteral("late.txt"), "caf\xE9");
    // Without a format the file is still read and its content kept; only the conversion waits.
    EXPECT_EQ(session.importFile(file.ref()).outcome, ImportOutcome::NoFormat);
    EXPECT_TRUE(session.titlelist().isEmpty());
    EXPECT_EQ(progress.steps.last(), std::make_pair(0, false));
    LineConverter &converter = lineConverter();
    EXPECT_EQ(session.convert().outcome, ImportOutcome::Converted);
    EXPECT_EQ(converter.received, QStringLiteral("caf\u00E9"));
}

TEST_F(ImportSessionTest, ChangingTheFormatConvertsWithoutReadingAgain)
{
    lineConverter();
    // Held by pointer so that the file can be removed in the middle of the test; the conversion
    // after that can only use what the session holds.
    auto file = std::make_unique<TempFile>(QStringLiteral("once.txt"), "x\ny");
    session.importFile(file->ref());
    file.reset(); // gone from disk
    session.setFormat(QStringLiteral("Echo"));
    EXPECT_EQ(session.convert().outcome, ImportOutcome::Converted);
    EXPECT_EQ(session.titlelist(), QStringLiteral("echo x\ny"));
}

TEST_F(ImportSessionTest, ClearEmptiesBothPanes)
{
    lineConverter();
    TempFile file(QStringLiteral("c.txt"), "x");
    session.importFile(file.ref());
    progress.steps.clear();
    EXPECT_EQ(session.clear().outcome, ImportOutcome::Empty);
    EXPECT_TRUE(session.importText().isEmpty());
    EXPECT_TRUE(session.titlelist().isEmpty());
    // The name stays, and clearing is no run, so the bar is not moved.
    EXPECT_EQ(session.documentname(), QStringLiteral("c.txt"));
    EXPECT_TRUE(progress.steps.isEmpty());
}

TEST_F(ImportSessionTest, ContentReadForOneKindOfFormatIsPreparedAgainForTheOther)
{
    session.setFormat(QStringLiteral("Bytes"));
    TempFile file(QStringLiteral("both.txt"), "a\r\nb");
    // Read as raw bytes first. The later runs work from the same held file: with line ends made
    // uniform for the text format, untouched for the binary one.
    session.importFile(file.ref());
    LineConverter &converter = lineConverter();
    EXPECT_EQ(session.convert().outcome, ImportOutcome::Converted);
    EXPECT_EQ(converter.received, QStringLiteral("a\rb"));
    EXPECT_EQ(session.importText(), QStringLiteral("a\r\nb"));
    session.setFormat(QStringLiteral("Bytes"));
    session.convert();
    EXPECT_EQ(static_cast<BytesConverter *>(session.CurrentConverter())->received, QByteArray("a\r\nb"));
}

// Every import reads through one place: what is no regular file, or is
// larger than the import limit, is refused there before anything is read.
TEST_F(ImportSessionTest, FilesBeyondTheLimitAndPipesAreRefusedBeforeReading)
{
    lineConverter();
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("big.txt")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(8) * 1024 * 1024 * 1024)); // sparse: nothing is written
    big.close();
    // Opening a pipe to read would wait for a writer and the test would hang; opened() shows below
    // that the pipe was refused without that.
    ScratchFifo pipe(dir.filePath(QStringLiteral("pipe.txt")));
    ASSERT_TRUE(pipe.made());
    const std::pair<QString, QString> cases[] = {
        {big.fileName(), QStringLiteral("The file \"big.txt\" could not be read as \"Lines\": "
                                        "it is larger than 1024 MB, the most that is read.")},
        {pipe.path(), QStringLiteral("The file \"pipe.txt\" could not be read as \"Lines\": "
                                     "it is a named pipe (FIFO), not a regular file.")},
    };
    for (const auto &[path, message] : cases) {
        const ImportStatus status = session.importFile(FileRef(path));
        EXPECT_EQ(status.outcome, ImportOutcome::Failed);
        EXPECT_EQ(status.messages, QStringList{message});
    }
    EXPECT_FALSE(pipe.opened());
}

namespace {

// A reader that takes its text as it comes, keeping each piece.
class PiecesReader : public ImportReader {
public:
    QStringList pieces;
    // The two functions return different words, which tell the test how the session delivered the
    // text.
    QString Import(const QString &, const ImportReaderSetup &) override { return QStringLiteral("whole"); }
    QString ImportPieces(const TextPieces &content, const ImportReaderSetup &) override
    {
        // An empty piece means the end of the text, so no piece before it may be empty.
        for (QString piece = content(); !piece.isEmpty(); piece = content())
            pieces << piece;
        return QStringLiteral("pieces");
    }
};

std::unique_ptr<ImportReader> piecesReader() { return std::make_unique<PiecesReader>(); }

} // namespace

// Converted once, a reading exporter's file comes to it a piece at a time,
// never ending inside a character, and together the pieces are the text
// read whole; kept, it comes whole.
TEST(ImportSessionPieces, AFileConvertedOnceComesToItsReaderInPieces)
{
    constexpr ImportFormat piecesFormat{.label = "Pieces", .reader = piecesReader};
    const ImportFormat *const formats[] = {&piecesFormat};
    QByteArray bytes = "\xEF\xBB\xBF";
    // Characters of 1, 4, 2, 3 and 1 bytes, 11 a round, so that cuts at regular sizes come to fall
    // inside characters at changing places.
    while (bytes.size() < 300000)
        bytes += "a\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC\n";
    const TempFile file(QStringLiteral("long.txt"), bytes);
    // No encoding is chosen: the mark makes it UTF-8 in place of the default Mac Roman.
    ImportSession once(formats);
    once.setFormat(QStringLiteral("Pieces"));
    once.setConvertOnce(true);
    ASSERT_EQ(once.importFile(file.ref()).outcome, ImportOutcome::Converted);
    EXPECT_EQ(once.titlelist(), QStringLiteral("pieces"));
    const QStringList pieces = static_cast<PiecesReader *>(once.CurrentExporter())->pieces;
    EXPECT_GE(pieces.size(), 4);
    // The four-byte character is a surrogate pair in UTF-16, so a piece ending in a high surrogate
    // would have cut it in two.
    for (const QString &piece : pieces)
        EXPECT_FALSE(piece.back().isHighSurrogate());
    EXPECT_EQ(pieces.join(QString()), QString::fromUtf8(bytes.mid(3)));
    ImportSession kept(formats);
    kept.setFormat(QStringLiteral("Pieces"));
    ASSERT_EQ(kept.importFile(file.ref()).outcome, ImportOutcome::Converted);
    EXPECT_EQ(kept.titlelist(), QStringLiteral("whole"));
}

// A long programme's list is larger than any document.
TEST_F(ImportSessionTest, AFileToImportMayBeFarLargerThanADocument)
{
    session.setFormat(QStringLiteral("Bytes"));
    session.setConvertOnce(true);
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("long.bin")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte past the limit for documents. The size is checked in the converter, as a session
    // that converts once does not keep the content.
    ASSERT_TRUE(big.resize(InputLimits::maxInputBytes + 1)); // sparse: nothing is written
    big.close();
    EXPECT_EQ(session.importFile(FileRef(big.fileName())).outcome, ImportOutcome::Converted);
    EXPECT_EQ(static_cast<BytesConverter *>(session.CurrentConverter())->received.size(), InputLimits::maxInputBytes + 1);
}

// Beyond the import limit a file is refused unread, the limit named.
TEST_F(ImportSessionTest, AFileBeyondTheImportLimitIsRefusedUnread)
{
    session.setFormat(QStringLiteral("Bytes"));
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("huge.bin")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte past the import limit; that the converter received nothing shows that the file was
    // refused before the conversion.
    ASSERT_TRUE(big.resize(InputLimits::maxImportBytes + 1)); // sparse: nothing is written
    big.close();
    const ImportStatus status = session.importFile(FileRef(big.fileName()));
    EXPECT_FALSE(status.ok());
    ASSERT_FALSE(status.messages.isEmpty());
    EXPECT_TRUE(status.messages.join(u'\n').contains(QStringLiteral("\"huge.bin\"")));
    EXPECT_TRUE(status.messages.join(u'\n').contains(QStringLiteral("larger than 1024 MB")));
    EXPECT_TRUE(static_cast<BytesConverter *>(session.CurrentConverter())->received.isEmpty());
}

// Converted once, a file is held only as long as its conversion needs it,
// and gives what a session that keeps it gives.
TEST_F(ImportSessionTest, ConvertedOnceNeitherBytesNorTextStay)
{
    // The files cover marks of each kind, RTF, invalid bytes, a sequence cut off at the end and a
    // UTF-16 file with an odd last byte: places where reading in pieces could differ from reading
    // whole.
    const struct {
        const char *format;
        QByteArray file;
    } cases[] = {
        {"Lines", "one\r\ntwo\nthree\rfour"},
        {"Lines", "\xEF\xBB\xBFmarked\nfile"},
        {"Lines", "{\\rtf1 plain \\i italic\\i0\\par next}"},
        {"Bytes", QByteArray("a\0b\r\n", 5)},
        {"Echo", "read by\nan exporter"},
        {"Echo", QByteArray("\xFF\xFE" "a\0\xE9\0z", 7)},
        {"Echo", QByteArray("\xFE\xFF\0a\xD8\x3D\xDE\x00", 8)},
        {"Echo", "{\\rtf1 caf\xE9}"},
        {"Echo", "bad \xFF\xC3 bytes \xE2\x82"},
        {"Echo", "\xEF\xBB\xBF" "ab"},
        {"Echo", QByteArray("\xFF\xFE" "a\0", 4)},
    };
    for (const auto &c : cases) {
        TempFile file(QStringLiteral("once.txt"), c.file);
        // Two sessions with the same choices but for setConvertOnce read the same file; the one
        // that keeps it gives the expected values.
        ImportSession kept(testFormats);
        kept.setEncoding(QStringLiteral("UTF-8"));
        kept.setFormat(QString::fromLatin1(c.format));
        const ImportStatus whole = kept.importFile(file.ref());
        ImportSession once(testFormats);
        once.setEncoding(QStringLiteral("UTF-8"));
        once.setFormat(QString::fromLatin1(c.format));
        once.setConvertOnce(true);
        const ImportStatus status = once.importFile(file.ref());
        EXPECT_EQ(status.outcome, whole.outcome) << c.file.toStdString();
        EXPECT_EQ(status.messages, whole.messages) << c.file.toStdString();
        EXPECT_EQ(once.titlelist(), kept.titlelist()) << c.file.toStdString();
        EXPECT_EQ(once.encoding(), kept.encoding()) << c.file.toStdString();
        // Null for the formats that make no LineConverter, so the received text is compared for
        // Lines alone.
        if (auto *lines = dynamic_cast<LineConverter *>(once.CurrentConverter())) {
            EXPECT_EQ(lines->received, static_cast<LineConverter *>(kept.CurrentConverter())->received);
        }
        EXPECT_TRUE(once.content().isEmpty()) << c.file.toStdString();
        EXPECT_TRUE(once.importText().isEmpty());
        EXPECT_FALSE(kept.content().isEmpty());
        // With the content gone there is nothing to convert again, which counts as empty and not
        // as failed.
        EXPECT_EQ(once.convert().outcome, ImportOutcome::Empty);
    }
}

TEST_F(ImportSessionTest, AMillionTitlesStillImport)
{
    LineConverter &converter = lineConverter();
    QByteArray text;
    text.reserve(3 * 1000000);
    // One letter to a title, parted by a bare CR: 1,999,999 bytes.
    for (int i = 0; i < 1000000; ++i)
        text += i == 0 ? "t" : "\rt";
    TempFile file(QStringLiteral("many.txt"), text);
    EXPECT_TRUE(session.importFile(file.ref()).ok());
    EXPECT_EQ(converter.titlelist.titles.size(), 1000000);
}

// A job's session takes a long list's titles as the converter settles them,
// a batch at a time: the titles, their text and what the run says of their
// times are those of a session that takes the list whole; and a title late
// in the list that would not read back as its parts keeps the whole list text.
TEST(ImportSessionHandOver, ALongListTakenAsItIsSettledIsTheListTakenWhole)
{
    // Milliseconds as a Subrip time: 4500000 gives 01:15:00,000.
    const auto clock = [](int ms) {
        return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000)
            .toLatin1();
    };
    const auto subrip = [&clock](const QByteArray &line8000) {
        QByteArray srt;
        // Title n starts at second n and lasts half a second. Numbers 4500 and 9000 run backwards
        // and lie far apart, so the count of such titles and the number of the first must be
        // carried through a long run.
        for (int n = 1; n <= 10000; ++n) {
            const int start = n * 1000;
            QByteArray timing = clock(start) + " --> " + clock(start + 500);
            if (n == 4500 || n == 9000)
                timing = clock(start + 500) + " --> " + clock(start); // ends before it begins
            // Only the second line of title 8000 varies, which places an odd line late in the
            // list.
            srt += QByteArray::number(n) + "\n" + timing + "\nTitle " + QByteArray::number(n) + "\n"
                 + (n == 8000 ? line8000 : QByteArray("line two")) + "\n\n";
        }
        return srt;
    };
    const auto imported = [](const TempFile &file, bool handOver) {
        auto session = std::make_unique<ImportSession>();
        session->setFormat(QStringLiteral("Subrip (.srt)"));
        session->setEncoding(QStringLiteral("UTF-8"));
        session->setFrameRate(QStringLiteral("25"));
        // The two sessions differ in the hand-over and in the edit lists, which are switched on
        // only where the text is kept.
        session->setEditDecisionLists(!handOver);
        session->setHandOverTitles(handOver);
        const ImportStatus status = session->importFile(file.ref());
        // EXPECT and not ASSERT, which returns without a value and cannot stand in a function that
        // gives one.
        EXPECT_EQ(status.outcome, ImportOutcome::Converted);
        return std::pair(std::move(session), status.messages);
    };

    const TempFile plain(QStringLiteral("long.srt"), subrip("line two"));
    const auto [whole, saidOfWhole] = imported(plain, false);
    const auto [settled, saidOfSettled] = imported(plain, true);
    ASSERT_NE(settled->titles(), nullptr);
    EXPECT_EQ(settled->titles()->size(), 10000);
    // Titles taken in batches must read as the same text, and the report on their times must come
    // once for the whole list, not once a batch.
    EXPECT_EQ(settled->titles()->text(), whole->titlelist());
    EXPECT_EQ(saidOfSettled, saidOfWhole);
    ASSERT_EQ(saidOfSettled.size(), 1);
    EXPECT_TRUE(saidOfSettled[0].contains(QStringLiteral("2 titles have unreadable or reversed times; the first is "
                                                         "title 4500")))
        << saidOfSettled[0].toStdString();

    // By title 8000 earlier batches may already have been taken; the result must still be the
    // whole list as text. The slash is doubled there so that the line does not read back as a
    // command.
    const TempFile odd(QStringLiteral("odd.srt"), subrip("/not a command"));
    const auto [oddWhole, unused] = imported(odd, false);
    const auto [oddSettled, alsoUnused] = imported(odd, true);
    EXPECT_EQ(oddSettled->titles(), nullptr);
    EXPECT_EQ(oddSettled->titlelist(), oddWhole->titlelist());
    EXPECT_TRUE(oddSettled->titlelist().contains(QStringLiteral("\r//not a command")));
}

// Titles with times and text past the session's bound stop a run that hands
// its titles over as soon as it has given them; without the bound or the
// hand-over the run gives every title.
TEST(ImportSessionBound, ARunStopsOnceItGivesMoreTitlesThanTheBound)
{
    QByteArray srt;
    for (int i = 1; i <= 5; ++i)
        srt += QByteArray::number(i) + "\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0" + QByteArray::number(i)
               + ",500\nTitle " + QByteArray::number(i) + "\n\n";
    TempFile file(QStringLiteral("five.srt"), srt);
    const struct {
        // One title more than the bound is enough: five titles pass 3 and 4 but not 5. 0 means no
        // bound, and without the hand-over the 3 has no effect.
        qsizetype most;
        bool handOver;
        bool past;
    } cases[] = {{3, true, true}, {4, true, true}, {5, true, false}, {0, true, false}, {3, false, false}};
    for (const auto &c : cases) {
        ImportSession session;
        ASSERT_TRUE(session.setFormat(QStringLiteral("Subrip (.srt)")));
        session.setEncoding(QStringLiteral("UTF-8"));
        session.setHandOverTitles(c.handOver);
        session.setEditDecisionLists(false);
        session.setMostTitles(c.most);
        const ImportStatus status = session.importFile(file.ref());
        EXPECT_EQ(status.pastBound, c.past) << c.most << " " << c.handOver;
        EXPECT_EQ(status.outcome, c.past ? ImportOutcome::Failed : ImportOutcome::Converted) << c.most;
        if (c.past) {
            // A stop at the bound is a failure without a message; pastBound is what tells the
            // caller the reason.
            EXPECT_TRUE(status.messages.isEmpty());
            EXPECT_EQ(session.titles(), nullptr);
            EXPECT_TRUE(session.titlelist().isEmpty());
        }
    }
}
