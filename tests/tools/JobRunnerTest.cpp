/*
 * Runs JobRunner over small job files in a scratch folder and checks its exit status, its messages
 * and the bytes it writes. A typical case derives its keys from one base job, has JobFolder write
 * them as night.job and opens that as a JobFile for the runner. Where the written file matters,
 * the expected bytes come from driving ImportSession and ExportSession directly, so job and
 * sessions must agree. The interaction object of TestEnvironment is shared by the tests: messages
 * a run will show are announced with expectMessage() before it, and loops reset it between passes.
 * Failure tests also check that no output appeared.
 */
#include "tools/JobRunner.h"

#include "TestEnvironment.h"
#include "export/ExportSession.h"
#include "export/StoredDocumentFacts.h"
#include "export/TitleExporterQV.h"
#include "import/ImportSession.h"
#include "platform/InputLimits.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "platform/Labels.h"
#include "tools/JobFile.h"
#include "JobFolder.h"
#include "FormatLists.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two titles, each short enough for one EBU block, so an EBU file made from this text is 1024 + 2
// * 128 = 1280 bytes long. Several tests count on that size and on "Bye" being the last text.
const QByteArray subrip = "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n"
                          "2\n00:00:03,000 --> 00:00:04,500\nBye\n";

using Keys = JobFolder::Keys;

// A job folder holding night.srt and an empty SubRip file.
class NightFolder : public JobFolder {
public:
    // Gives each test its own pair of inputs in a temporary directory that goes away with the
    // object. It creates no "out" folder, so a test whose job writes to out/night.stl has to make
    // one.
    NightFolder()
    {
        // Relative paths in a job are looked up beside the job file, so this is the file that a
        // plain "night.srt" names.
        put(QStringLiteral("night.srt"), subrip);
        // The file exists and can be read, so a job on it gets past the input checks and fails in
        // the conversion instead.
        put(QStringLiteral("empty.srt"), "");
    }

    // Inputs no job can read: a link to itself and a file over the input limit.
    void putUnreadables() const
    {
        // The link's target is its own path, so the system gives up following it with "Too many
        // levels of symbolic links". That differs from a link whose target is missing, and the
        // messages tell the two apart.
        ASSERT_TRUE(QFile::link(path(QStringLiteral("loop.srt")), path(QStringLiteral("loop.srt"))));
        QFile large(path(QStringLiteral("large.srt")));
        // Resizing reaches the length without writing any content. One byte past the bound is the
        // smallest file that must be refused, so the case follows the constant if it changes.
        ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(InputLimits::maxImportBytes + 1));
    }
};

// The valid job that the tests vary one key at a time. The order matters in one place: the
// confirmation test changes the path through index 0, so "importpath" has to stay first.
const Keys subripToEbu = {
    {QStringLiteral("importpath"), QStringLiteral("night.srt")},
    {QStringLiteral("importformat"), QStringLiteral("Subrip (.srt)")},
    {QStringLiteral("importtextencoding"), QStringLiteral("UTF-8")},
    {QStringLiteral("importframerate"), QStringLiteral("25")},
    {QStringLiteral("exportpath"), QStringLiteral("out/night.stl")},
    {QStringLiteral("exportformat"), QStringLiteral("EBU (stl binary)")},
};

// Takes the keys by value, so the shared base lists stay as they are and calls can be nested to
// change several keys. An empty value does not remove the key: JobFolder still writes it, with an
// empty string element.
Keys with(Keys keys, const QString &key, const QString &value)
{
    // The comparison is exact and stops at the first match. It therefore cannot build a job that
    // gives a key twice; tests that need a duplicate append to the list instead.
    for (auto &entry : keys)
        if (entry.first == key) {
            entry.second = value;
            return keys;
        }
    // A key the list lacks goes to the end, so in the job file it follows the keys of the base
    // list.
    keys.append({key, value});
    return keys;
}

// The same import and export done directly through the two sessions.
QByteArray throughTheSessions(const QString &input, const QString &importFormat, const QString &exportFormat,
                              const QString &lineEnding = {})
{
    // Encoding and rate are fixed at UTF-8 and 25, the values of the base job. A test that
    // compares against these bytes must leave its job on settings that read the input alike.
    ImportSession import;
    import.setFormat(importFormat);
    import.setEncoding(QStringLiteral("UTF-8"));
    import.setFrameRate(QStringLiteral("25"));
    // An EXPECT is used because gtest's ASSERT macros return without a value, which a function
    // that returns bytes cannot do. After a failed import it goes on and returns whatever the
    // export gives.
    EXPECT_TRUE(import.importFile(FileRef(input)).ok());
    ExportSession exporting;
    exporting.SetFormat(exportFormat);
    // With no line ending passed, the option is left as SetFormat set it up, which matches a job
    // that has no "exportlineending" key.
    if (!lineEnding.isEmpty())
        exporting.options().setValue(QStringLiteral("lineending"), lineEnding);
    // The exporting session takes its titles from a document, so the import's title and title list
    // are handed over in one made for the purpose.
    auto document = std::make_shared<StoredDocumentFacts>();
    document->title = import.documentTitle();
    document->titlelist = import.titlelist();
    // The document has to be set before TakeSnapshot(), since the snapshot is what the export runs
    // on. The bytes come back in the result, without naming an output file.
    exporting.SetDocument(document);
    // What the export tells of the titles is the job's to say.
    return exporting.RunPreview(exporting.TakeSnapshot()).bytes;
}

} // namespace

// The plainest run: the base job must succeed without a message being announced and write the same
// bytes as the two sessions.
TEST(JobRunner, ConvertsAndExportsAsTheSessionsDo)
{
    NightFolder folder;
    // A job does not create its output folder; without this line the run would end as
    // ExportFailed.
    QDir(folder.path({})).mkdir(QStringLiteral("out"));
    const JobRunner::Outcome outcome = JobRunner().run(folder.job(subripToEbu));
    ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
    const QByteArray written = folder.read(QStringLiteral("out/night.stl"));
    // An EBU STL file is a 1024-byte header followed by 128-byte title blocks, so two short titles
    // give 1280 bytes. The size is checked apart from the contents because it fails with a
    // readable number.
    EXPECT_EQ(written.size(), 1024 + 2 * 128);
    EXPECT_EQ(written, throughTheSessions(folder.path(QStringLiteral("night.srt")), QStringLiteral("Subrip (.srt)"),
                                          QStringLiteral("EBU (stl binary)")));
}

// A rate given as a number is read as that number, the same job as the one
// that gives it as text.
TEST(JobRunner, ARateGivenAsANumberIsReadAsThatNumber)
{
    // Each number is run against its text twin, and the two outputs are compared with each other
    // rather than with fixed bytes.
    NightFolder folder;
    // Writing SubRip straight into the job's folder saves making "out", and the resulting times
    // depend on no title block layout.
    const Keys toSubrip = with(with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("Subrip")),
                               QStringLiteral("exportpath"), QStringLiteral("out.srt"));
    // The first column begins with "<", so JobFolder puts it into the job file as the markup it
    // is; the second is written as a string element. For example <real>25.0</real> has to act as
    // "25", without its decimal.
    const struct {
        const char *number;
        const char *rate;
    } cases[] = {
        {"<real>25</real>", "25"},       {"<integer>25</integer>", "25"}, {"<real>25.0</real>", "25"},
        {"<real>29.97</real>", "29.97"}, {"<real>23.98</real>", "23.98"}, {"<integer>30</integer>", "30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        // The text form runs first and supplies the bytes to compare with. If it failed there
        // would be no reference, hence the ASSERT.
        ASSERT_TRUE(JobRunner().run(folder.job(with(toSubrip, QStringLiteral("importframerate"),
                                                    QString::fromLatin1(c.rate)))).ok());
        const QByteArray asText = folder.read(QStringLiteral("out.srt"));
        // Both runs write the same path. Removing the first result ensures that the later
        // comparison reads what the second run wrote and not what the first one left.
        ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("out.srt"))));
        const JobRunner::Outcome outcome =
            JobRunner().run(folder.job(with(toSubrip, QStringLiteral("importframerate"), QString::fromLatin1(c.number))));
        ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
        // A number that matches a rate is an ordinary value: it must be accepted without any
        // remark.
        EXPECT_EQ(outcome.messages, QStringList());
        EXPECT_EQ(folder.read(QStringLiteral("out.srt")), asText);
    }
}

// The export takes the converted titles themselves where their text would
// read back as them, the text otherwise: either way the file is the one the
// text gives.
TEST(JobRunner, TheExportWritesWhatTheConvertedTextWouldGive)
{
    // Runs three inputs through four formats and compares each file with the sessions' output. It
    // also checks whether the converted titles were handed to the export, which the bytes alone
    // would not show.
    NightFolder folder;
    // Its text has a line beginning with "/" and a control character, and it is the input whose
    // titles the job is expected not to hand over.
    folder.put(QStringLiteral("odd.srt"), "1\n00:00:01,000 --> 00:00:02,000\n/style italic\n\n"
                                          "2\n00:00:03,000 --> 00:00:04,500\n<i>Bye</i>\x01\n");
    // The first title has 300 characters, over the 256 that the cut message names. The second is
    // numbered 7 instead of 2, is italic, has letters beyond ASCII and a line with leading blanks.
    // None of this may keep the titles from being handed over.
    folder.put(QStringLiteral("long.srt"), "1\n00:00:01,000 --> 00:00:02,000\n" + QByteArray(300, 'x') + "\n\n"
                                           "7\n00:00:03,000 --> 00:00:04,500\n<i>Grüße</i>\n  two\n");
    struct Case {
        const char *input;
        // True where the outcome must carry the converted titles, false where its pointer must be
        // null because the export went by way of the text.
        bool handedOver;
    };
    // The twelve runs share one output path. A successful run replaces the file, and the ASSERT on
    // the outcome ends the test before an older file could be compared.
    for (const Case c : {Case{"night.srt", true}, Case{"long.srt", true}, Case{"odd.srt", false}}) {
        for (const char *format : {"EBU (stl binary)", "Subrip", "Text", "Timed Text"}) {
            const QString input = QString::fromUtf8(c.input);
            // The job names a title whose text its export cut, as every export does.
            if (QByteArray(c.input) == "long.srt" && QByteArray(format) != "Text")
                TestEnvironment::interaction().expectMessage(
                    QStringLiteral("The text of title 1 is longer than 256 characters and was cut there."));
            // The three nested calls replace input, format and output path of the base job;
            // encoding and rate remain, as the comparison through the sessions needs.
            const JobRunner::Outcome outcome = JobRunner().run(
                folder.job(with(with(with(subripToEbu, QStringLiteral("importpath"), input), QStringLiteral("exportformat"),
                                     QString::fromUtf8(format)),
                                QStringLiteral("exportpath"), QStringLiteral("out.data"))));
            ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
            // Shows that the announced cut message was really given. It is checked right after the
            // job and before the sessions run for the comparison, so it speaks of the job alone.
            EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0) << c.input << " as " << format;
            // The pointer is the visible sign of the way taken: non-null for night.srt and
            // long.srt, null for odd.srt, in each of the four formats.
            EXPECT_EQ(outcome.titles != nullptr, c.handedOver) << c.input;
            EXPECT_EQ(folder.read(QStringLiteral("out.data")),
                      throughTheSessions(folder.path(input), QStringLiteral("Subrip (.srt)"), QString::fromUtf8(format)))
                << c.input << " as " << format;
        }
    }
}

// A title's text line that begins with "/" reaches the job's export as
// text, not as a command of the title list that moves or renames it.
TEST(JobRunner, ATextLineBeginningWithASlashIsWrittenAsText)
{
    // The text is chosen so that a mistake shows: read as a command, the first line would move the
    // title from 1-2 seconds to 20-21 seconds.
    NightFolder folder;
    // Covers three shapes: a line that looks like a time command, one that already begins with two
    // slashes, and one that looks like a file command.
    folder.put(QStringLiteral("slash.srt"), "1\n00:00:01,000 --> 00:00:02,000\n/tc 00:00:20:00 00:00:21:00\n//x\n"
                                            "/file x.tif\n");
    const JobRunner::Outcome outcome = JobRunner().run(
        folder.job(with(with(with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("slash.srt")),
                             QStringLiteral("exportformat"), QStringLiteral("Subrip")),
                        QStringLiteral("exportpath"), QStringLiteral("out.srt"))));
    ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
    // The job names no line ending, so carriage returns are removed and the comparison does not
    // depend on the format's default.
    const QString written = QString::fromUtf8(folder.read(QStringLiteral("out.srt"))).remove(u'\r');
    // Sections 0 to 4 are the first five lines: the number, the times and the three text lines.
    // The doubled slash must come out as two, neither shortened nor lengthened.
    EXPECT_EQ(written.section(u'\n', 0, 4).toStdString(),
              "1\n00:00:01,000 --> 00:00:02,000\n/tc 00:00:20:00 00:00:21:00\n//x\n/file x.tif");
}

// Uses other letter cases for the format, encoding and line ending names and adds keys that a run
// ignores; the output has to equal that of the sessions under the menu spellings.
TEST(JobRunner, NamesMatchIgnoringCaseAndUnusedKeysChangeNothing)
{
    NightFolder folder;
    // The keys stand in a different order from the base job, and the input path is absolute, so
    // neither the order nor a relative path is needed for a job to run.
    Keys keys = {
        {QStringLiteral("tapeoffset"), QStringLiteral("true")},
        {QStringLiteral("exportlineending"), QStringLiteral("unix")},
        {QStringLiteral("exportformat"), QStringLiteral("subrip")},
        {QStringLiteral("exportpath"), QStringLiteral("night.out.srt")},
        {QStringLiteral("importtextencoding"), QStringLiteral("utf-8")},
        {QStringLiteral("importformat"), QStringLiteral("SUBRIP (.SRT)")},
        {QStringLiteral("importpath"), folder.path(QStringLiteral("night.srt"))},
        {QStringLiteral("applyoffset"), QStringLiteral("true")},
        {QStringLiteral("offset"), QStringLiteral("01:00:00:00")},
        {QStringLiteral("comment"), QStringLiteral("ignored")},
    };
    // The offset keys share this ending, and only what precedes it differs: a Boolean is quoted as
    // its element, a text in quotation marks.
    const QString kept = QStringLiteral(", which a job does not use: its export takes the offsets of the export "
                                        "format's own options.");
    // The order is the job's own and not the file's: "tapeoffset" comes first in the keys but
    // third here. The key that is no job key at all comes last.
    const QStringList said{"The key \"applyoffset\" holds <true/>" + kept,
                           "The key \"offset\" holds \"01:00:00:00\"" + kept,
                           "The key \"tapeoffset\" holds <true/>" + kept,
                           QStringLiteral("The key \"comment\" is no key of a job file; the job does not use it.")};
    // One announcement for each message that will be shown, so the count follows the list if a
    // message is added.
    for (qsizetype i = 0; i < said.size(); ++i)
        TestEnvironment::interaction().expectMessage();
    const JobRunner::Outcome outcome = JobRunner().run(folder.job(keys));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.messages, said);
    const QByteArray written = folder.read(QStringLiteral("night.out.srt"));
    // The sessions are given "Subrip" and "Unix" where the job says "subrip" and "unix". Equal
    // bytes show both that the names were matched and that the one-hour offset shifted no time.
    EXPECT_EQ(written, throughTheSessions(folder.path(QStringLiteral("night.srt")), QStringLiteral("Subrip (.srt)"),
                                          QStringLiteral("Subrip"), QStringLiteral("Unix")));
    // The export ends as the converted text does: no blank after the last line.
    EXPECT_TRUE(written.trimmed().endsWith("Bye")) << written.toStdString();
    // Complements the check before it: a blank after the last word would be trimmed away there,
    // but is found here.
    EXPECT_FALSE(written.contains("Bye "));
    // A key a run does not use may hold any kind; an offset that asks for
    // nothing is not said.
    TestEnvironment::interaction().reset();
    // A single message is left to expect. The offset is now a number and both switches are false,
    // so just the unknown "comment" key has something to be said of it.
    TestEnvironment::interaction().expectMessage();
    const JobRunner::Outcome quiet = JobRunner().run(
        folder.job(with(with(with(keys, QStringLiteral("offset"), QStringLiteral("<integer>5</integer>")),
                             QStringLiteral("applyoffset"), QStringLiteral("false")),
                        QStringLiteral("tapeoffset"), QStringLiteral("false"))));
    ASSERT_TRUE(quiet.ok());
    // Skipping the first three entries of the list leaves the one about "comment".
    EXPECT_EQ(quiet.messages, said.mid(3));
    // The offset keys have changed their values and kinds and the file has not, so they have no
    // effect on the output either way.
    EXPECT_EQ(folder.read(QStringLiteral("night.out.srt")), written);
}

// A format whose rules fix its line ends writes them whatever line ending
// the job names, and the job says so; it still runs.
TEST(JobRunner, AFormatThatFixesItsLineEndsSaysSo)
{
    // For each format a run without a line ending gives the reference; three runs that each name a
    // different ending must then repeat it byte for byte and say why.
    NightFolder folder;
    for (const char *format : {"Timed Text", "SAMI", "Blue Ray BDN"}) {
        const Keys keys = with(with(subripToEbu, QStringLiteral("exportformat"), QString::fromLatin1(format)),
                               QStringLiteral("exportpath"), QStringLiteral("out.data"));
        // No message is announced for this run: a job that names no line ending has nothing to be
        // told about it.
        ASSERT_TRUE(JobRunner().run(folder.job(keys)).ok()) << format;
        const QByteArray fixed = folder.read(QStringLiteral("out.data"));
        for (const char *ending : {"Macintosh", "Unix", "Windows"}) {
            TestEnvironment::interaction().expectMessage();
            const JobRunner::Outcome outcome =
                JobRunner().run(folder.job(with(keys, QStringLiteral("exportlineending"), QString::fromLatin1(ending))));
            ASSERT_TRUE(outcome.ok()) << format << " " << ending;
            // The message quotes both names as the menus spell them, so a failure also shows which
            // pair of format and ending was run.
            EXPECT_EQ(outcome.messages,
                      QStringList{QStringLiteral("The export format \"%1\" fixes its own line ends: the line ending "
                                                 "\"%2\" is not used.")
                                      .arg(QLatin1String(format), QLatin1String(ending))})
                << format << " " << ending;
            // Comparing with the run that named no ending catches a job that says it ignores the
            // key and applies it all the same.
            EXPECT_EQ(folder.read(QStringLiteral("out.data")), fixed) << format << " " << ending;
        }
    }
    // A text in Unicode RTF is an RTF document, the same whatever line ending is named.
    const Keys rtf = with(with(with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("Text")),
                               QStringLiteral("exporttextencoding"), QStringLiteral("Unicode RTF")),
                          QStringLiteral("exportpath"), QStringLiteral("out.rtf"));
    // Here the encoding and not the format fixes the line ends: "Text" is the format and "Unicode
    // RTF" the encoding, which is why the message below is worded differently.
    ASSERT_TRUE(JobRunner().run(folder.job(rtf)).ok());
    const QByteArray document = folder.read(QStringLiteral("out.rtf"));
    // Makes sure the reference really is an RTF document; otherwise the comparisons that follow
    // could agree on plain text.
    EXPECT_TRUE(document.startsWith("{\\rtf1"));
    for (const char *ending : {"Macintosh", "Unix", "Windows"}) {
        TestEnvironment::interaction().expectMessage();
        const JobRunner::Outcome outcome =
            JobRunner().run(folder.job(with(rtf, QStringLiteral("exportlineending"), QString::fromLatin1(ending))));
        ASSERT_TRUE(outcome.ok()) << ending;
        EXPECT_EQ(outcome.messages, QStringList{QStringLiteral("The text encoding \"Unicode RTF\" writes an RTF document, "
                                                               "whose paragraphs end as RTF's do: the line ending \"%1\" "
                                                               "is not used.")
                                                    .arg(QLatin1String(ending))});
        // RTF marks paragraphs with control words, so a named line ending has no place in the
        // document and the bytes stay the same.
        EXPECT_EQ(folder.read(QStringLiteral("out.rtf")), document) << ending;
    }
    // A format that takes the line ending says nothing of it.
    const JobRunner::Outcome subrip = JobRunner().run(
        folder.job(with(with(with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("Subrip")),
                             QStringLiteral("exportpath"), QStringLiteral("out.srt")),
                        QStringLiteral("exportlineending"), QStringLiteral("Unix"))));
    // The counterpart to the refusals above: no message was announced for this run, and the next
    // check requires that none was returned.
    ASSERT_TRUE(subrip.ok());
    EXPECT_TRUE(subrip.messages.isEmpty()) << subrip.messages.join(u'\n').toStdString();
    // Unix lines end in a line feed alone, so a single carriage return would show that the key was
    // not applied.
    EXPECT_FALSE(folder.read(QStringLiteral("out.srt")).contains('\r'));
}

// A line of characters the import drops stays inside its title: the title
// reaches the export whole, with no untimed rest the formats would drop.
TEST(JobRunner, ALineOfDroppedCharactersKeepsItsTitleWhole)
{
    // Each pass puts one line of such characters between "A" and "B" of the first title and
    // exports it twice, as SubRip and as EBU.
    NightFolder folder;
    // The NUL is built by count, since a string literal would end at it. The others are a control
    // character, two escapes, and a two-byte UTF-8 sequence for a control character above ASCII.
    for (const QByteArray &line : {QByteArray(1, '\0'), QByteArray("\x01"), QByteArray("\x1b\x1b"), QByteArray("\xC2\x8A")}) {
        SCOPED_TRACE(line.toHex().toStdString());
        // If the emptied line were taken for a blank one, SubRip's separator between titles, the
        // title would end after "A" and leave "B" without a time.
        folder.put(QStringLiteral("cut.srt"), "1\n00:00:01,000 --> 00:00:02,000\nA\n" + line + "\nB\n\n"
                                              "2\n00:00:03,000 --> 00:00:04,000\nC\n");
        // Names no line ending, so the EBU job below can be derived from it too; the SubRip run
        // adds one for itself.
        const Keys keys = with(with(with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("cut.srt")),
                                    QStringLiteral("exportformat"), QStringLiteral("Subrip")),
                               QStringLiteral("exportpath"), QStringLiteral("cut.out.srt"));
        // "Unix" is named so that the expected text can be written with plain line feeds and
        // compared exactly.
        ASSERT_TRUE(JobRunner().run(folder.job(with(keys, QStringLiteral("exportlineending"), QStringLiteral("Unix"))))
                        .ok());
        // The dropped line leaves no blank line behind: "A" and "B" follow each other, and the
        // second title keeps its number 2.
        EXPECT_EQ(folder.read(QStringLiteral("cut.out.srt")),
                  "1\n00:00:01,000 --> 00:00:02,000\nA\nB\n\n2\n00:00:03,000 --> 00:00:04,000\nC\n");
        ASSERT_TRUE(JobRunner()
                        .run(folder.job(with(with(keys, QStringLiteral("exportformat"), QStringLiteral("EBU (stl binary)")),
                                             QStringLiteral("exportpath"), QStringLiteral("cut.stl"))))
                        .ok());
        const QByteArray stl = folder.read(QStringLiteral("cut.stl"));
        // Two blocks after the header mean two titles. A title split at the dropped line would
        // bring a third block and 1408 bytes.
        EXPECT_EQ(stl.size(), 1024 + 2 * 128);
        // Offset 1024 is the start of the first title block. Finding "B" there shows that the text
        // after the dropped line stayed with its own title.
        EXPECT_TRUE(stl.mid(1024, 128).contains('B'));
    }
}

// An XML form is UTF-8: a job that names no encoding reads it so, not in
// the encoding menu's first choice; a file that declares none is UTF-8
// where its bytes are, whatever the job names, which the job says it does
// not use; a job that names one reads in that a file that declares none and
// is not UTF-8, and says so.
TEST(JobRunner, AnXmlFormWithoutAnEncodingIsReadAsUtf8)
{
    // The same text is read in four ways, and each time the same "Grüße" must come out in UTF-8.
    // What differs is the file's declaration, its bytes, the encoding the job names and the
    // message.
    NightFolder folder;
    // The string is broken before the "e" because C++ would otherwise read that letter as a
    // further digit of the hexadecimal escape.
    const QByteArray body = "<DCSubtitle Version=\"1.0\"><Font>"
                            "<Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
                            "<Text VAlign=\"bottom\" VPosition=\"10\">Gr\xC3\xBC\xC3\x9F" "e</Text></Subtitle></Font>"
                            "</DCSubtitle>\n";
    // Names neither an import encoding nor a rate; the output settings are fixed so that the
    // result can be compared byte for byte.
    const Keys dlpToSubrip = {
        {QStringLiteral("importpath"), QStringLiteral("film.xml")},
        {QStringLiteral("importformat"), QStringLiteral("DLP Cinema")},
        {QStringLiteral("exportpath"), QStringLiteral("film.srt")},
        {QStringLiteral("exportformat"), QStringLiteral("Subrip")},
        {QStringLiteral("exporttextencoding"), QStringLiteral("UTF-8")},
        {QStringLiteral("exportlineending"), QStringLiteral("Unix")},
    };
    // The same job with an encoding named, which is what gives it something to say in three of the
    // cases.
    const Keys inMacRoman = with(dlpToSubrip, QStringLiteral("importtextencoding"), QStringLiteral("Mac Roman"));
    const QString input = "The input file " + folder.path(QStringLiteral("film.xml"));
    // In the third case the two-byte UTF-8 sequences for "ü" and "ß" are replaced by their single
    // Mac Roman bytes. The result is not valid UTF-8, so that is the one case where the named
    // encoding is used.
    const struct {
        const char *why;
        QByteArray file;
        // A reference, so the two key lists must outlive the table; both are locals declared ahead
        // of it.
        const Keys &keys;
        // An empty text stands for a run that says nothing, and then no message is announced or
        // expected.
        QString told;
    } cases[] = {
        {"no encoding named", "<?xml version=\"1.0\"?>\n" + body, dlpToSubrip, {}},
        {"Mac Roman named, the file UTF-8", "<?xml version=\"1.0\"?>\n" + body, inMacRoman,
         input + " declares no text encoding and is UTF-8, which XML reads it as: the import text encoding \"Mac "
                 "Roman\" is not used."},
        // "Größe" in Mac Roman.
        {"Mac Roman named, the file Mac Roman",
         "<?xml version=\"1.0\"?>\n" + QByteArray(body).replace("\xC3\xBC\xC3\x9F", "\x9F\xA7"), inMacRoman,
         QStringLiteral("The file \"film.xml\" declares no text encoding and is not UTF-8: it is read in the chosen "
                        "encoding \"Mac Roman\".")},
        // The file's own declaration is read over any encoding the job names, and the job says so.
        {"Mac Roman named, UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body, inMacRoman,
         input + " names its own text encoding, \"UTF-8\": the import text encoding \"Mac Roman\" is not used."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        folder.put(QStringLiteral("film.xml"), c.file);
        if (!c.told.isEmpty())
            TestEnvironment::interaction().expectMessage();
        const JobRunner::Outcome outcome = JobRunner().run(folder.job(c.keys));
        ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
        EXPECT_EQ(outcome.messages, c.told.isEmpty() ? QStringList() : QStringList{c.told});
        // One expected result serves the four cases: read in the wrong encoding, the two letters
        // would come out as other characters.
        EXPECT_EQ(folder.read(QStringLiteral("film.srt")), "1\n00:00:01,000 --> 00:00:02,000\nGr\xC3\xBC\xC3\x9F" "e\n");
    }
}

// An export of no title its format writes is empty: the job writes nothing
// and says so, whatever the format, as SubRip does.
TEST(JobRunner, AnExportOfNoTitleTheFormatWritesFailsWithNothingWritten)
{
    // The input converts well and holds a title; it is the export format that has no use for it.
    // The failure therefore belongs to the export and not to the conversion.
    NightFolder folder;
    // A timed subtitle without text, which a reel cannot hold.
    folder.put(QStringLiteral("textless.xml"),
               "<?xml version=\"1.0\"?><DCSubtitle Version=\"1.0\"><Subtitle SpotNumber=\"1\" "
               "TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\"></Subtitle></DCSubtitle>\n");
    const Keys keys = {
        {QStringLiteral("importpath"), QStringLiteral("textless.xml")},
        {QStringLiteral("importformat"), QStringLiteral("DLP Cinema")},
        {QStringLiteral("exportpath"), QStringLiteral("reel.xml")},
        {QStringLiteral("exportformat"), QStringLiteral("Digital Cinema Distribution Master Subtitle")},
    };
    // The run shows two messages: the format's note on the title it left out, and the job's own
    // that the export is empty.
    TestEnvironment::interaction().expectMessage();
    TestEnvironment::interaction().expectMessage();
    const JobRunner::Outcome outcome = JobRunner().run(folder.job(keys));
    EXPECT_EQ(outcome.exit, JobRunner::Exit::ExportFailed);
    // The outcome carries just the job's message. The format's note is shown but not returned, so
    // here the shown and the returned messages differ, unlike in the failure table further on.
    EXPECT_EQ(outcome.messages, QStringList{QStringLiteral("The export as \"Digital Cinema Distribution Master "
                                                           "Subtitle\" is empty; nothing was written.")});
    // What the format had to say of the title it left out is told too.
    EXPECT_TRUE(TestEnvironment::interaction().shown().contains(
        QStringLiteral("A subtitle of this format holds text, so title 1, which has none, was left out.")));
    // The path was valid and writable, so a missing file means that the empty export was caught
    // before anything was saved.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("reel.xml"))));
}

// One table of jobs that fail, most of them with a single key changed from the base job. Each must
// end with its own exit status, start its last message as given, show exactly what it returns and
// write nothing.
TEST(JobRunner, EveryFailureStopsTheJobWithItsMessageAndStatus)
{
    using E = JobRunner::Exit;
    // An empty value in these rows leaves the key in the file without text, which counts as naming
    // nothing. The path with a NUL passes its length, 10, since the constructor would otherwise
    // stop at the NUL after "night". U+FFFD is the character that shows bytes which were not
    // UTF-8.
    const struct {
        const char *name;
        Keys keys;
        E exit;
        // Just the beginning is compared, because many messages go on with the path of a temporary
        // folder that differs from run to run.
        const char *message; // the start of the last message
    } cases[] = {
        {"no import format", with(subripToEbu, QStringLiteral("importformat"), {}), E::SettingFailed,
         "The job names no import format (the key \"importformat\")."},
        {"unknown import format", with(subripToEbu, QStringLiteral("importformat"), QStringLiteral("Subrip")),
         E::SettingFailed, "No import format is named \"Subrip\"."},
        {"unknown encoding", with(subripToEbu, QStringLiteral("importtextencoding"), QStringLiteral("Klingon")),
         E::SettingFailed, "No import text encoding is named \"Klingon\"."},
        {"drop-frame rate", with(subripToEbu, QStringLiteral("importframerate"), QStringLiteral("29.97 DF")),
         E::SettingFailed, "No import frame rate is named \"29.97 DF\""},
        {"missing input", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("gone.srt")),
         E::InputFailed, "The input file "},
        {"no input named", with(subripToEbu, QStringLiteral("importpath"), {}), E::InputFailed,
         "The job names no input file (the key \"importpath\")."},
        {"input names a folder", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("out")),
         E::InputFailed, "The input path "},
        {"input is a FIFO", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("fifo.srt")),
         E::InputFailed, "The input path "},
        {"empty result", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("empty.srt")),
         E::ConversionFailed, "The conversion of "},
        {"no export format", with(subripToEbu, QStringLiteral("exportformat"), {}), E::SettingFailed,
         "The job names no export format (the key \"exportformat\")."},
        {"unknown export format", with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("EBU")),
         E::SettingFailed, "No export format is named \"EBU\"."},
        {"an encoding no menu has", with(subripToEbu, QStringLiteral("exporttextencoding"), QStringLiteral("Klingon")),
         E::SettingFailed, "The export format \"EBU (stl binary)\" has no text encoding named \"Klingon\": it writes "
                           "Latin, LatinCyrillic, LatinArabic, LatinGreek, LatinHebrew."},
        {"unknown line ending", with(subripToEbu, QStringLiteral("exportlineending"), QStringLiteral("Amiga")),
         E::SettingFailed, "No line ending is named \"Amiga\""},
        {"missing output folder", with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("nowhere/night.stl")),
         E::ExportFailed, "The output folder "},
        {"no output named", with(subripToEbu, QStringLiteral("exportpath"), {}), E::ExportFailed,
         "The job names no output file (the key \"exportpath\")."},
        {"output names a folder", with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("out")),
         E::ExportFailed, "The output path "},
        {"a format only a window can export",
         with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("Final Cut Pro XML")), E::ExportFailed,
         "The export format \"Final Cut Pro XML\" needs a document window's movie or export folder"},
        {"SMIL needs the movie", with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("QuickTime SMIL")),
         E::ExportFailed, "The export format \"QuickTime SMIL\" needs"},
        {"output is a link", with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("link.stl")),
         E::ExportFailed, "The output path "},
        // Each path names its real cause, and the limit is the input's own.
        {"input over the limit", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("large.srt")),
         E::InputFailed, "The input file "},
        {"input is a loop of links", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("loop.srt")),
         E::InputFailed, "The input file "},
        {"input behind a file", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("night.srt/in.srt")),
         E::InputFailed, "The input file "},
        {"input named in bytes that are not UTF-8",
         with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("caf\uFFFD.srt")), E::InputFailed,
         "The input path "},
        {"output folder is a file", with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("night.srt/night.stl")),
         E::ExportFailed, "The output folder "},
        {"output folder is a loop of links",
         with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("loop.srt/night.stl")), E::ExportFailed,
         "The output folder "},
        {"output named in bytes that are not UTF-8",
         with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("caf\uFFFD.stl")), E::ExportFailed,
         "The output path "},
        // What the job file's reader drops or the resolved path cleans away
        // would leave a path naming another file (night.srt, out/night.stl).
        {"input with a control character", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("night\a.srt")),
         E::InputFailed, "The path night\uFFFD.srt of the key \"importpath\" holds a control character"},
        {"input with a NUL", with(subripToEbu, QStringLiteral("importpath"), QString::fromUtf8("night\0.srt", 10)),
         E::InputFailed, "The path night\uFFFD.srt of the key \"importpath\" holds a control character"},
        {"input ending with /", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("night.srt/")),
         E::InputFailed, "The path night.srt/ of the key \"importpath\" ends with \"/\""},
        {"output with a control character",
         with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("out/night\a.stl")), E::ExportFailed,
         "The path out/night\uFFFD.stl of the key \"exportpath\" holds a control character"},
        {"output ending with /", with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("out/night.stl/")),
         E::ExportFailed, "The path out/night.stl/ of the key \"exportpath\" ends with \"/\""},
        {"output ending with /.", with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("out/night.stl/.")),
         E::ExportFailed, "The path out/night.stl/. of the key \"exportpath\" ends with \"/\""},
        // A value of another kind than its key takes, whatever the key's
        // stage: refused before anything else is looked at.
        // A number where a text belongs is read as its text.
        {"a real frame rate no menu has",
         with(subripToEbu, QStringLiteral("importframerate"), QStringLiteral("<real>29.970001</real>")), E::SettingFailed,
         "No import frame rate is named \"29.970001\" (the rates are 23.98, 24, 25, 29.97, 30)."},
        {"a number for the import encoding",
         with(subripToEbu, QStringLiteral("importtextencoding"), QStringLiteral("<integer>1</integer>")), E::SettingFailed,
         "No import text encoding is named \"1\"."},
        {"a number for the line ending", with(subripToEbu, QStringLiteral("exportlineending"), QStringLiteral("<integer>1</integer>")),
         E::SettingFailed, "No line ending is named \"1\""},
        {"a list for the import encoding",
         with(subripToEbu, QStringLiteral("importtextencoding"), QStringLiteral("<array><string>UTF-8</string></array>")),
         E::SettingFailed, "The key \"importtextencoding\" holds <array>\u2026</array>, where"},
        {"a Boolean export encoding", with(subripToEbu, QStringLiteral("exporttextencoding"), QStringLiteral("true")),
         E::SettingFailed, "The key \"exporttextencoding\" holds <true/>, where"},
        {"a dictionary for the line ending",
         with(subripToEbu, QStringLiteral("exportlineending"), QStringLiteral("<dict><key>a</key><string>Unix</string></dict>")),
         E::SettingFailed, "The key \"exportlineending\" holds <dict>\u2026</dict>, where"},
        {"a number for the input", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("<integer>3</integer>")),
         E::SettingFailed, "The key \"importpath\" holds <integer>3</integer>, where"},
        {"nothing for the output", with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("<null/>")),
         E::SettingFailed, "The key \"exportpath\" holds <null/>, where"},
        {"an element of no kind", with(subripToEbu, QStringLiteral("importframerate"), QStringLiteral("<text>29.97</text>")),
         E::SettingFailed, "The key \"importframerate\" holds <text>\u2026</text>, where"},
        {"a date for the export format",
         with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("<date>2009-03-07 14:05:09</date>")),
         E::SettingFailed, "The key \"exportformat\" holds <date>2009-03-07 14:05:09</date>, where"},
        // The last of a key given twice is its value, of whatever element.
        {"an element of no kind after a rate",
         subripToEbu + Keys{{QStringLiteral("importframerate"), QStringLiteral("<text>30</text>")}}, E::SettingFailed,
         "The key \"importframerate\" holds <text>\u2026</text>, where"},
        {"a number for the export format",
         with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("<integer>2</integer>")), E::SettingFailed,
         "No export format is named \"2\"."},
    };
    // A new folder for each row keeps the rows independent: no file from an earlier one can
    // explain a result or break the checks that nothing was written.
    for (const auto &c : cases) {
        NightFolder folder;
        // The link points to a file that does not exist. A job that wrote through it would create
        // elsewhere.stl, which is looked for at the end of the pass.
        ASSERT_TRUE(QFile::link(folder.path(QStringLiteral("elsewhere.stl")), folder.path(QStringLiteral("link.stl"))));
        // With the folder in place, a row that fails over its output does so for its own reason
        // and not because "out" is missing; it also serves as the path that names a folder.
        ASSERT_TRUE(QDir(folder.path({})).mkdir(QStringLiteral("out")));
        // Opening a FIFO for reading waits for a writer, and here none comes. The job has to
        // recognise it before opening it, or this test would hang.
        ASSERT_EQ(mkfifo(folder.path(QStringLiteral("fifo.srt")).toLocal8Bit().constData(), 0600), 0);
        folder.putUnreadables();
        // Empties the record of shown messages, so that the comparison with the outcome below
        // covers this row alone.
        TestEnvironment::interaction().reset();
        TestEnvironment::interaction().expectMessage();
        const JobRunner::Outcome outcome = JobRunner().run(folder.job(c.keys));
        EXPECT_EQ(outcome.exit, c.exit) << c.name;
        // Guards the next check: last() must not be called on an empty list.
        ASSERT_FALSE(outcome.messages.isEmpty()) << c.name;
        EXPECT_TRUE(outcome.messages.last().startsWith(QString::fromUtf8(c.message)))
            << c.name << ": " << outcome.messages.last().toStdString();
        // Whatever is returned has also been shown, in the same order and once. A message given
        // twice, or shown without being returned, fails here.
        EXPECT_EQ(TestEnvironment::interaction().shown(), outcome.messages) << c.name;
        EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("elsewhere.stl")))) << c.name;
        // Rows that keep the base output path would leave their file here, so this covers the
        // failures that come before the export as well.
        EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("out/night.stl")))) << c.name;
    }
}

// One rule for every format: a job may name any encoding the format writes,
// and its file is then in that encoding; one it does not write is told,
// naming those it writes, and the file is the one the format writes without
// a name; a name no menu has is refused. Text of the file read in the named encoding holds the title's
// "é" as itself, as "?" where the encoding lacks it, or as the format
// spells it otherwise (an entity, a plain letter); never as the bytes of
// another encoding.
TEST(JobRunner, AnExportEncodingIsOneTheFormatWritesOrTheFormatsOwn)
{
    // Goes through each pair of an export format and an encoding name. A pair ends in one of three
    // ways: refused, run with a remark, or written in the named encoding.
    NightFolder folder;
    // A single title with one letter outside ASCII is enough to tell the encodings apart in the
    // output.
    folder.put(QStringLiteral("cafe.srt"), "1\n00:00:01,000 --> 00:00:02,000\nCaf\xC3\xA9\n");
    // The set covers the letter itself, "?" for an encoding that lacks it, "&" for the start of an
    // entity and "e" for the plain letter. Two wrong characters read from UTF-8 bytes, as in
    // "CafÃ©", do not match.
    const QRegularExpression title(QStringLiteral("Caf[\u00E9?&e]"));
    for (const QString &format : FormatLists::exportMenu) {
        ExportSession session;
        session.SetFormat(format);
        // A job refuses formats that need a document window whatever encoding it names, so they
        // have nothing to show here.
        if (session.exporter()->NeedsDocumentWindow())
            continue;
        const QStringList written = session.textEncodingList();
        // Starts from the encodings that one exporter lists, adds a name that no menu has, and
        // then those of this format that are still missing. This gives names of all three
        // outcomes.
        QStringList names = TitleExporterQV().GetTextEncodingList() << QStringLiteral("Klingon");
        for (const QString &name : written)
            if (!names.contains(name))
                names << name;
        for (const QString &name : names) {
            SCOPED_TRACE((format + QStringLiteral(" in ") + name).toStdString());
            TestEnvironment::interaction().reset();
            // Announced for each pass, also for pairs where the test does not ask for a message;
            // the reset at the top of the next pass starts again.
            TestEnvironment::interaction().expectMessage();
            const Keys keys = {{QStringLiteral("importpath"), QStringLiteral("cafe.srt")},
                               {QStringLiteral("importformat"), QStringLiteral("Subrip (.srt)")},
                               {QStringLiteral("importtextencoding"), QStringLiteral("UTF-8")},
                               {QStringLiteral("exportpath"), QStringLiteral("out.data")},
                               {QStringLiteral("exportformat"), format},
                               {QStringLiteral("exporttextencoding"), name}};
            const JobRunner::Outcome outcome = JobRunner().run(folder.job(keys));
            // An unknown name is refused before anything is written, while a known encoding that
            // the format lacks lets the job run. Both messages list the encodings the format does
            // write.
            if (name == QLatin1String("Klingon")) {
                EXPECT_EQ(outcome.exit, JobRunner::SettingFailed);
                EXPECT_EQ(outcome.messages.value(0), QStringLiteral("The export format \"%1\" has no text encoding named "
                                                                    "\"%2\": it writes %3.")
                                                         .arg(format, name, written.join(QStringLiteral(", "))));
                EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("out.data"))));
                continue;
            }
            // The job goes on in an encoding of the format's own. Only the start of the message is
            // compared, up to the quotation mark before the name of the encoding used.
            if (!written.contains(name)) {
                ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
                EXPECT_TRUE(outcome.messages.value(0).startsWith(
                    QStringLiteral("The export format \"%1\" does not write the text encoding \"%2\": it writes %3, "
                                   "and the job writes \"")
                        .arg(format, name, written.join(QStringLiteral(", ")))))
                    << outcome.messages.value(0).toStdString();
                EXPECT_FALSE(folder.read(QStringLiteral("out.data")).isEmpty());
                // The passes share one output path, so the file is removed each time and the next
                // pass cannot read a result that is not its own.
                ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("out.data"))));
                continue;
            }
            ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
            const QByteArray bytes = folder.read(QStringLiteral("out.data"));
            ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("out.data"))));
            // Bytes of a binary format are not text in the named encoding as a whole, so decoding
            // them would prove nothing; a successful run is enough.
            if (session.exporter()->IsBinary())
                continue;
            // For a format with a choice of encodings this one gives an RTF document, in which the
            // letter may be spelled as a control word. The opening is checked and the text is not.
            if (name == QLatin1String("Unicode RTF") && written.size() > 1) {
                EXPECT_TRUE(bytes.startsWith("{\\rtf")) << bytes.left(40).toStdString();
                continue;
            }
            const QString text = TextEncoding::named(name).decode(bytes);
            // An output that does not show the start of the title in plain text cannot be judged
            // by the pattern, so the check applies where "Caf" is found.
            if (text.contains(QStringLiteral("Caf"))) {
                EXPECT_TRUE(text.contains(title)) << text.toStdString();
            }
        }
    }
}

// A list whose lines give no title (no time, no text) ends the job as a
// conversion that gave none, whatever the export format: no format would
// write a title of it.
TEST(JobRunner, AConversionThatGivesNoTitleEndsAlikeInEveryFormat)
{
    // The heading of a Scenarist list up to its column names. Each input below adds lines that
    // carry neither a time nor a text.
    const QByteArray header = "st_format\t2\r\n##\r\nSP_NUMBER\tSTART\tEND\tFILE_NAME\r\n";
    // The three inputs are a line with nothing but a number, the bare heading, and lines made of
    // blanks. For a job they all amount to the same thing: no title.
    const std::pair<const char *, QByteArray> inputs[] = {
        {"a line of a number only", header + "0001"},
        {"an empty line", header},
        {"lines of spaces", header + "  \r\n \r\n"},
    };
    for (const auto &[name, bytes] : inputs) {
        // No format of the menu is skipped, unlike in the encoding test. A format that needs a
        // document window must give the same answer here, so the empty conversion has to be
        // reported ahead of that need.
        for (const QString &format : FormatLists::exportMenu) {
            NightFolder folder;
            folder.put(QStringLiteral("film.sst"), bytes);
            TestEnvironment::interaction().reset();
            TestEnvironment::interaction().expectMessage();
            const JobRunner::Outcome outcome = JobRunner().run(folder.job(
                {{QStringLiteral("importpath"), QStringLiteral("film.sst")},
                 {QStringLiteral("importformat"), QStringLiteral("Sonic Scenarist (.sst)")},
                 {QStringLiteral("importframerate"), QStringLiteral("25")},
                 {QStringLiteral("exportpath"), QStringLiteral("out.txt")},
                 {QStringLiteral("exportformat"), format}}));
            // Names the input and the format in each failure text, since the same checks run for
            // every pair.
            const std::string what = std::string(name) + ", as " + format.toStdString();
            EXPECT_EQ(outcome.exit, JobRunner::ConversionFailed) << what;
            // The list is compared as a whole, so a second message, for instance from the export,
            // would fail the test.
            EXPECT_EQ(outcome.messages,
                      QStringList{"The conversion of " + folder.path(QStringLiteral("film.sst")) + " gave no titles."})
                << what;
            EXPECT_EQ(TestEnvironment::interaction().shown(), outcome.messages) << what;
            EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("out.txt")))) << what;
        }
    }
}

// A list longer than EBU STL can number is refused while it is imported:
// the titles past the bound are never converted (the reversed time of the
// last one is never told), and nothing is written.
TEST(JobRunner, AListTooLongForTheExportIsRefusedDuringItsImport)
{
    using E = JobRunner::Exit;
    // Builds a SubRip list of any length. The last title can be given an end before its start,
    // which an import that reached it would remark on; that makes it a probe for how far the
    // import went.
    const auto list = [](int count, bool reversedLast) {
        QByteArray srt;
        for (int i = 0; i < count; ++i) {
            // Titles start every half second and last 400 ms, so they never overlap. The last of
            // 100000 starts at 99999 * 500 = 49999500 ms, which fits an int.
            const int at = i * 500; // ms
            // Splits milliseconds into hours, minutes, seconds and the rest, padded with zeros.
            // For 49999500 it gives 13, 833 % 60 = 53, 49999 % 60 = 19 and 500, hence
            // "13:53:19,500".
            const auto clock = [](int ms) {
                return QStringLiteral("%1:%2:%3,%4")
                    .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                    .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                    .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                    .arg(ms % 1000, 3, 10, QLatin1Char('0'))
                    .toLatin1();
            };
            // True for the final title and only when a reversed one is asked for; it swaps the two
            // times, so that title runs from 13:53:19,900 to 13:53:19,500 in the long list.
            const bool last = reversedLast && i + 1 == count;
            srt += QByteArray::number(i + 1) + '\n' + clock(last ? at + 400 : at) + " --> " + clock(last ? at : at + 400)
                   + "\nTitle\n\n";
        }
        return srt;
    };
    NightFolder folder;
    // Well past the 65535 titles that the format can number, so there are many titles left to
    // convert at the point where the job should stop.
    folder.put(QStringLiteral("long.srt"), list(100000, true));
    QDir(folder.path({})).mkdir(QStringLiteral("out"));
    for (const char *format : {"EBU (stl binary)", "EBU Arte"}) {
        TestEnvironment::interaction().reset();
        // Exactly one message is announced: the refusal. A remark on the reversed last title would
        // be one more.
        TestEnvironment::interaction().expectMessage();
        const JobRunner::Outcome outcome = JobRunner().run(folder.job(with(
            with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("long.srt")), QStringLiteral("exportformat"),
            QString::fromUtf8(format))));
        EXPECT_EQ(outcome.exit, E::ExportFailed) << format;
        // The size shows that the import stopped early. Had the last title been converted, its
        // reversed time would be in the list too; the ASSERT also guards the index used next.
        ASSERT_EQ(outcome.messages.size(), 1) << outcome.messages.join(u'\n').toStdString();
        // The start and the end of the message are compared separately, leaving out the middle
        // part that says what holds too many titles.
        EXPECT_TRUE(outcome.messages[0].startsWith(QStringLiteral("The export format \"%1\" holds at most 65535 titles "
                                                                  "with times and text; ")
                                                       .arg(QString::fromUtf8(format))))
            << outcome.messages[0].toStdString();
        EXPECT_TRUE(outcome.messages[0].endsWith(QStringLiteral(" has more. Nothing was written.")));
        EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("out/night.stl")))) << format;
    }
    // As many as the format numbers are written.
    folder.put(QStringLiteral("most.srt"), list(65535, false));
    // No message is announced after this reset, because a list of exactly the largest size has
    // nothing to be told.
    TestEnvironment::interaction().reset();
    const JobRunner::Outcome most =
        JobRunner().run(folder.job(with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("most.srt"))));
    ASSERT_TRUE(most.ok()) << most.messages.join(u'\n').toStdString();
    // The limit itself is allowed: 1024 + 128 * 65535 = 8389504 bytes, one block for each title.
    // Together with the refusal above this fixes the bound as inclusive.
    EXPECT_EQ(folder.read(QStringLiteral("out/night.stl")).size(), 1024 + 128 * 65535);
}

// What is wrong with a path, in full, on one line.
TEST(JobRunner, APathThatCannotBeUsedIsNamedWithItsCause)
{
    // No "out" folder is made, yet the rows with a bad input name the input as their one cause.
    // The input path is thus examined before the output folder is.
    NightFolder folder;
    folder.putUnreadables();
    // Taken from the constant in whole megabytes, so the expected text follows the limit when it
    // changes.
    const QString limit = QString::number(InputLimits::maxImportBytes / (1024 * 1024));
    // The third column is what follows the path in the message. The system's own wording of an
    // error, such as "Not a directory", is part of it.
    const struct {
        const char *key;
        const char *path;
        QString message; // after the path
    } cases[] = {
        {"importpath", "large.srt", QStringLiteral(" is larger than ") + limit + QStringLiteral(" MB, the most a job reads.")},
        {"importpath", "loop.srt", QStringLiteral(" cannot be read: Too many levels of symbolic links.")},
        {"importpath", "night.srt/in.srt", QStringLiteral(" cannot be read: Not a directory.")},
        {"importpath", "gone.srt", QStringLiteral(" does not exist.")},
        {"importpath", "caf\uFFFD.srt", QStringLiteral(" names no file: the job file holds bytes there that are not "
                                                       "UTF-8 (shown as \uFFFD), and a job file is read as UTF-8.")},
        {"importpath", "gone&#10;.srt", QStringLiteral(" does not exist.")},
        {"exportpath", "loop.srt/night.stl", QStringLiteral(" cannot be reached: Too many levels of symbolic links.")},
        {"exportpath", "night.srt/night.stl", QStringLiteral(" cannot be reached: Not a directory.")},
    };
    for (const auto &c : cases) {
        const QString written = QString::fromUtf8(c.path);
        // JobFolder puts values into the XML as they stand, so the reference is resolved when the
        // job is opened. The expected path needs the same change to a real line feed.
        const QString resolved = folder.path(QString(written).replace(QLatin1String("&#10;"), QLatin1String("\n")));
        // An output is blamed on its folder, not on the file: for "loop.srt/night.stl" the path
        // shown is that of loop.srt. The one-line form matters for the name that contains a line
        // feed.
        const QString shown = Text::oneLine(QString::fromUtf8(c.key) == QLatin1String("exportpath")
                                                ? QFileInfo(resolved).path()
                                                : resolved);
        TestEnvironment::interaction().expectMessage();
        const JobRunner::Outcome outcome = JobRunner().run(folder.job(with(subripToEbu, QString::fromUtf8(c.key), written)));
        ASSERT_EQ(outcome.messages.size(), 1) << c.path;
        EXPECT_TRUE(outcome.messages.first().endsWith(shown + c.message)) << outcome.messages.first().toStdString();
        // A message takes one line even when the name in it holds a line feed, so the raw
        // character must not get through.
        EXPECT_FALSE(outcome.messages.first().contains(u'\n')) << c.path;
    }
}

// A long programme's list is read whole: the import's limit, not the
// documents', is the job's.
TEST(JobRunner, AnInputLargerThanADocumentIsConverted)
{
    // Distinguishes two limits: maxInputBytes, which the file exceeds by one byte, and
    // maxImportBytes, which is the one that applies to a job's input.
    NightFolder folder;
    // The blank lines close the second title, so the filling that follows does not become part of
    // its text.
    folder.put(QStringLiteral("long.srt"), subrip + "\n\n");
    QFile input(folder.path(QStringLiteral("long.srt")));
    // Extends the existing file in place; the two titles at its start remain as they were.
    ASSERT_TRUE(input.resize(InputLimits::maxInputBytes + 1)); // the rest no block of titles
    QDir(folder.path({})).mkdir(QStringLiteral("out"));
    // The run has one thing to say; the test asks for the result and not for the wording.
    TestEnvironment::interaction().expectMessage();
    const JobRunner::Outcome outcome =
        JobRunner().run(folder.job(with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("long.srt"))));
    ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
    // Still two title blocks, so the long rest of the file added no title and lost none.
    EXPECT_EQ(folder.read(QStringLiteral("out/night.stl")).size(), 1024 + 2 * 128);
}

// A line feed written into a path as a character reference is a line feed
// of the file's name.
TEST(JobRunner, APathWithALineFeedNamesThatFile)
{
    // The reference is used in both paths, so reading and writing are covered by one run.
    NightFolder folder;
    folder.put(QStringLiteral("in\nput.srt"), subrip);
    const JobRunner::Outcome outcome =
        JobRunner().run(folder.job(with(with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("in&#10;put.srt")),
                                        QStringLiteral("exportpath"), QStringLiteral("out&#10;put.stl"))));
    ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
    // Looks up the output under the name with the real line feed. If the reference had been kept
    // as text or turned into a blank, no such file would exist and the size would be 0.
    EXPECT_EQ(folder.read(QStringLiteral("out\nput.stl")).size(), 1024 + 2 * 128);
}

// What the dictionary file's form does not take is never dropped without a
// word: a value with an element inside is refused for a key a run uses, a
// value without a key and a key without a value are told, and the job goes on.
TEST(JobRunner, WhatTheFilesFormDoesNotTakeIsRefusedOrTold)
{
    // The output goes beside the job file, so whether the file exists tells directly if the job
    // ran.
    const Keys toSubrip = with(with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("Subrip")),
                               QStringLiteral("exportpath"), QStringLiteral("out.srt"));
    // The rows rely on JobFolder writing a value that begins with "<" unchanged, which lets them
    // put a second value, a comment or another key where one value belongs. In the last row the
    // inner <key> is taken as the value of "offset", which leaves <true/> without a key.
    const struct {
        const char *name;
        Keys keys;
        JobRunner::Exit exit;
        QStringList messages;
    } cases[] = {
        {"an element inside a path", with(toSubrip, QStringLiteral("importpath"), QStringLiteral("<string>night<b/>.srt</string>")),
         JobRunner::SettingFailed,
         {QStringLiteral("The key \"importpath\" holds <string>night&lt;b/&gt;.srt</string>, a value with an element "
                         "inside it, where it takes text alone.")}},
        {"an element inside a format",
         with(toSubrip, QStringLiteral("exportformat"), QStringLiteral("<string><i>Subrip</i></string>")),
         JobRunner::SettingFailed,
         {QStringLiteral("The key \"exportformat\" holds <string>&lt;i&gt;Subrip&lt;/i&gt;</string>, a value with an "
                         "element inside it, where it takes text alone.")}},
        {"a second value for a key",
         with(toSubrip, QStringLiteral("importframerate"), QStringLiteral("<string>25</string><string>30</string>")),
         JobRunner::Success,
         {QStringLiteral("The value <string>30</string> has no key before it; the job does not use it.")}},
        {"a key without a value", toSubrip + Keys{{QStringLiteral("exportlineending"), QStringLiteral("<!-- none -->")}},
         JobRunner::Success,
         {QStringLiteral("The key \"exportlineending\" has no value after it; the job does not use it.")}},
        {"a key after a key", with(toSubrip, QStringLiteral("offset"), QStringLiteral("<key>tapeoffset</key><true/>")),
         JobRunner::Success,
         {QStringLiteral("The value <true/> has no key before it; the job does not use it.")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NightFolder folder;
        TestEnvironment::interaction().reset();
        // Each row gives one message, whether the job is refused or goes on.
        TestEnvironment::interaction().expectMessage();
        const JobRunner::Outcome outcome = JobRunner().run(folder.job(c.keys));
        EXPECT_EQ(outcome.exit, c.exit);
        // Markup inside a quoted value is shown escaped, so the message contains "&lt;b/&gt;" and
        // the outer element can still be told from the text it holds.
        EXPECT_EQ(outcome.messages, c.messages) << outcome.messages.join(u'\n').toStdString();
        // Ties the file to the status in both directions: a refused job leaves no file, and one
        // that only remarks on something must have written it.
        EXPECT_EQ(QFile::exists(folder.path(QStringLiteral("out.srt"))), c.exit == JobRunner::Success);
    }
}

// A message about a number quotes it as the file wrote it, whatever number
// the dictionary's reader made of it: "NaN", "inf" and "0x19" are read as 0,
// "1e309" as the largest number, and a number of another form as itself.
TEST(JobRunner, AMessageAboutANumberQuotesTheFilesOwnText)
{
    // The ending shared by the messages about a rate, kept apart so that the rows show the number
    // as it is quoted.
    const QString rates = QStringLiteral(" (the rates are 23.98, 24, 25, 29.97, 30).");
    // The quoted text is the file's own apart from blanks around it: "007" keeps its zeros and
    // "1.50" its last digit. "0x19" would be 25 in hexadecimal, yet it is refused as a rate under
    // its own spelling.
    const struct {
        const char *name;
        Keys keys;
        JobRunner::Exit exit;
        QString message; // the last one
    } cases[] = {
        {"not a number", with(subripToEbu, QStringLiteral("importframerate"), QStringLiteral("<real>NaN</real>")),
         JobRunner::SettingFailed, "No import frame rate is named \"NaN\"" + rates},
        {"infinity", with(subripToEbu, QStringLiteral("importframerate"), QStringLiteral("<real>-inf</real>")),
         JobRunner::SettingFailed, "No import frame rate is named \"-inf\"" + rates},
        {"hexadecimal", with(subripToEbu, QStringLiteral("importframerate"), QStringLiteral("<integer>0x19</integer>")),
         JobRunner::SettingFailed, "No import frame rate is named \"0x19\"" + rates},
        {"past the largest", with(subripToEbu, QStringLiteral("importframerate"), QStringLiteral("<real>1e309</real>")),
         JobRunner::SettingFailed, "No import frame rate is named \"1e309\"" + rates},
        {"blanks around", with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("<integer>\n\t 007 </integer>")),
         JobRunner::SettingFailed, QStringLiteral("No export format is named \"007\".")},
        {"an encoding", with(subripToEbu, QStringLiteral("importtextencoding"), QStringLiteral("<real>1.50</real>")),
         JobRunner::SettingFailed, QStringLiteral("No import text encoding is named \"1.50\".")},
        {"a number for a path", with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("<integer>0x19</integer>")),
         JobRunner::SettingFailed,
         QStringLiteral("The key \"importpath\" holds <integer>0x19</integer>, where it takes <string>\u2026</string>.")},
        {"a number given twice",
         with(subripToEbu, QStringLiteral("importframerate"), QStringLiteral("<real>NaN</real><key>importframerate</key>"
                                                                              "<string>25</string>")),
         JobRunner::Success,
         QStringLiteral("The key \"importframerate\" is given more than once: the job takes the last, "
                        "<string>25</string>, not <real>NaN</real>.")},
        {"a number without a key", with(subripToEbu, QStringLiteral("importframerate"), QStringLiteral("<string>25</string><real>inf</real>")),
         JobRunner::Success, QStringLiteral("The value <real>inf</real> has no key before it; the job does not use it.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NightFolder folder;
        // Needed for the rows that succeed, which write to the base job's output path.
        ASSERT_TRUE(QDir(folder.path({})).mkdir(QStringLiteral("out")));
        TestEnvironment::interaction().reset();
        TestEnvironment::interaction().expectMessage();
        const JobRunner::Outcome outcome = JobRunner().run(folder.job(c.keys));
        EXPECT_EQ(outcome.exit, c.exit);
        ASSERT_FALSE(outcome.messages.isEmpty());
        // The last message is the one compared, since that is where the reason for the end of a
        // job stands.
        EXPECT_EQ(outcome.messages.last(), c.message) << outcome.messages.join(u'\n').toStdString();
    }
    // The run takes the number it read: 25.0 is the rate 25, as the file
    // wrote it in the confirmation.
    NightFolder folder;
    ASSERT_TRUE(QDir(folder.path({})).mkdir(QStringLiteral("out")));
    // This job is opened and described but never run, so its format can be a number that no menu
    // has.
    const JobFile job = folder.job(with(with(subripToEbu, QStringLiteral("importframerate"), QStringLiteral("<real>25.0</real>")),
                                        QStringLiteral("importformat"), QStringLiteral("<integer>0x19</integer>")));
    // The value used for the run and the text quoted to the user are kept apart: 25.0 becomes the
    // rate "25".
    EXPECT_EQ(job.importframerate, QStringLiteral("25"));
    // The hexadecimal number is read as 0, while the confirmation checked next still shows the
    // "0x19" that the file holds.
    EXPECT_EQ(job.importformat, QStringLiteral("0"));
    EXPECT_TRUE(JobRunner::confirmation(job).contains(QStringLiteral(" as \"0x19\"\n"))) << JobRunner::confirmation(job).toStdString();
}

// One line for each: the job file, and what is wrong with it.
TEST(JobRunner, AJobFileThatGivesNoJobIsSaidSoWithItsCause)
{
    // Covers the two ways a job file can be of no use: the path leads to nothing that can be read
    // as a file, or the contents are not a well-formed dictionary.
    NightFolder folder;
    QDir(folder.path({})).mkdir(QStringLiteral("folder.job"));
    // As with an input, a FIFO has to be recognised before it is opened, since a read would wait
    // for a writer.
    ASSERT_EQ(mkfifo(folder.path(QStringLiteral("fifo.job")).toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(folder.path(QStringLiteral("loop.job")), folder.path(QStringLiteral("loop.job"))));
    QFile large(folder.path(QStringLiteral("large.job")));
    // One byte over the limit for job files, which the message gives as 4 MB. The content does not
    // matter, as the size is what refuses it.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(InputLimits::maxJobFileBytes + 1));
    large.close();
    folder.put(QStringLiteral("text.job"), "importpath night.srt\n");
    folder.put(QStringLiteral("broken.job"), "<?xml version=\"1.0\"?>\n<xmldict>\n<key>importpath</key>\n"
                                             "<string>night.srt</strin>\n</xmldict>\n");
    // An entity whose text the file lacks would make the path another one.
    folder.put(QStringLiteral("entity.job"), "<?xml version=\"1.0\"?>\n<!DOCTYPE xmldict SYSTEM \"d.dtd\">\n<xmldict>"
                                             "<key>exportpath</key>\n<string>&e;.srt</string></xmldict>\n");
    folder.put(QStringLiteral("outside.job"), "<?xml version=\"1.0\"?>\n<!DOCTYPE xmldict [<!ENTITY e SYSTEM \"e\">]>\n"
                                              "<xmldict><key>exportpath</key><string>&e;.srt</string></xmldict>\n");
    // XML has one document type, before its root.
    folder.put(QStringLiteral("late.job"), "<?xml version=\"1.0\"?>\n<xmldict><key>exportpath</key><string>o.srt</string>"
                                           "</xmldict>\n<!DOCTYPE xmldict>\n");
    // Both document types stand before the root here, so it is the repetition that is refused. The
    // second one is 18 characters long and on the third line, which gives the position in the
    // message.
    folder.put(QStringLiteral("twice.job"), "<?xml version=\"1.0\"?>\n<!DOCTYPE xmldict>\n<!DOCTYPE xmldict>\n"
                                            "<xmldict><key>exportpath</key><string>o.srt</string></xmldict>\n");
    // The positions are those of the texts written above, so adding a character or a line to one
    // of them means changing its row here too.
    const struct {
        const char *name;
        const char *says;
    } cases[] = {
        {"missing.job", " does not exist."},
        {"folder.job", " is a folder, not a file."},
        {"fifo.job", " is not a regular file."},
        {"loop.job", " cannot be read: Too many levels of symbolic links."},
        {"large.job", " is larger than 4 MB, more than any job file holds."},
        {"text.job", " is not an XML dictionary file: no \"<?xml\" begins within its first 80 characters."},
        {"broken.job", " is not well-formed XML: Opening and ending tag mismatch. (line 4, column 25)."},
        {"entity.job", " is not well-formed XML: Entity 'e' not declared. (line 4, column 11)."},
        {"outside.job", " is not well-formed XML: Entity 'e' is declared outside the file, which is never read. "
                        "(line 2, column 43)."},
        {"late.job", " is not well-formed XML: A document type is declared after the root element or twice. (line 3, "
                     "column 18)."},
        {"twice.job", " is not well-formed XML: A document type is declared after the root element or twice. (line 3, "
                      "column 18)."},
    };
    for (const auto &c : cases) {
        TestEnvironment::interaction().reset();
        TestEnvironment::interaction().expectMessage();
        const QString path = folder.path(QString::fromLatin1(c.name));
        // Opens the path directly, because job() of the folder would write and open a night.job of
        // its own.
        const JobRunner::Outcome outcome = JobRunner().run(JobFile::open(FileRef(path)));
        EXPECT_EQ(outcome.exit, JobRunner::JobFileFailed) << c.name;
        // A single line with the full path followed by the cause, for failures of the file system
        // and of the XML alike.
        EXPECT_EQ(outcome.messages, QStringList{QStringLiteral("The job file ") + path + QLatin1String(c.says)})
            << outcome.messages.value(0).toStdString();
        EXPECT_EQ(TestEnvironment::interaction().shown(), outcome.messages) << c.name;
    }
}

// The short form of the same rule: a file that does not load ends the run with its own status and
// a message that names the file.
TEST(JobRunner, AJobFileThatDoesNotLoadRunsNothing)
{
    NightFolder folder;
    // The text names an input that exists in the folder, so the failure comes from the file's form
    // and not from a path.
    folder.put(QStringLiteral("bad.job"), "importpath night.srt");
    TestEnvironment::interaction().expectMessage();
    const JobRunner::Outcome outcome = JobRunner().run(JobFile::open(FileRef(folder.path(QStringLiteral("bad.job")))));
    EXPECT_EQ(outcome.exit, JobRunner::JobFileFailed);
    EXPECT_TRUE(outcome.messages.last().contains(QStringLiteral("bad.job")));
}

// The confirmation is built from an opened job without running it: the output's folder is not even
// made here.
TEST(JobRunner, TheConfirmationNamesWhatTheJobReadsAndWrites)
{
    NightFolder folder;
    const QString text = JobRunner::confirmation(folder.job(subripToEbu));
    // The paths are shown in full although the job gives them relative to its folder, so the user
    // sees which files are meant.
    EXPECT_TRUE(text.contains(folder.path(QStringLiteral("night.srt"))));
    EXPECT_TRUE(text.contains(folder.path(QStringLiteral("out/night.stl"))));
    // The job file itself appears by its name alone, in quotation marks.
    EXPECT_TRUE(text.contains(QStringLiteral("\"night.job\"")));

    // In the language of the table, each fact in its place.
    Labels::setLookup([](const QString &key) -> std::optional<QString> {
        // The numbered places stand for the job file, the input, its format, the output and its
        // format, in that order. Other keys get no entry from this table.
        if (key == QLatin1String("jobconfirmation"))
            return QStringLiteral("^1 | ^2 | ^3\r^4 | ^5");
        return std::nullopt;
    });
    const QString translated = JobRunner::confirmation(folder.job(subripToEbu));
    // The lookup is shared by the whole program, so it is taken out again before anything else
    // asks for a label; later texts would otherwise come from this table.
    Labels::setLookup({});
    // Besides the places, this checks that the carriage return of the table's text becomes a line
    // feed in the result.
    EXPECT_EQ(translated, QStringLiteral("\"night.job\" | ") + folder.path(QStringLiteral("night.srt"))
                              + QStringLiteral(" | \"Subrip (.srt)\"\n") + folder.path(QStringLiteral("out/night.stl"))
                              + QStringLiteral(" | \"EBU (stl binary)\""));

    // A path holding a place of the text is shown as it is.
    Keys placed = subripToEbu;
    // The name contains what looks like the fourth place of the text. Filling the places one after
    // another over the whole text would put the output path into the middle of this name.
    placed[0].second = QStringLiteral("night^4.srt");
    const QString shown = JobRunner::confirmation(folder.job(placed));
    EXPECT_TRUE(shown.contains(folder.path(QStringLiteral("night^4.srt")))) << shown.toStdString();
    // The count tells the two results apart: 1 when the name is left alone, 2 when its "^4" was
    // replaced as well.
    EXPECT_EQ(shown.count(folder.path(QStringLiteral("out/night.stl"))), 1) << shown.toStdString();
}

// What the export needs is checked before the input is read: an input the
// import would refuse, with bytes its encoding cannot read, is never
// converted (no word of it, no conversion failure) when the job could not
// write anyway.
TEST(JobRunner, AJobThatCannotWriteNeverReadsItsInput)
{
    using E = JobRunner::Exit;
    // The input that each row uses. It would fail in the conversion, so a job that read it too
    // early gives itself away by an extra message or another status.
    const Keys unreadable = with(subripToEbu, QStringLiteral("importpath"), QStringLiteral("binary.srt"));
    // Each row breaks one thing the export needs: the format, its encoding, the output folder or
    // the output path.
    const struct {
        const char *name;
        Keys keys;
        E exit;
        const char *message; // the start of the only message
    } cases[] = {
        {"unknown export format", with(unreadable, QStringLiteral("exportformat"), QStringLiteral("EBU")),
         E::SettingFailed, "No export format is named \"EBU\"."},
        {"encoding no menu has", with(unreadable, QStringLiteral("exporttextencoding"), QStringLiteral("Klingon")),
         E::SettingFailed, "The export format \"EBU (stl binary)\" has no text encoding"},
        {"output folder is a file", with(unreadable, QStringLiteral("exportpath"), QStringLiteral("night.srt/night.stl")),
         E::ExportFailed, "The output folder "},
        {"missing output folder", with(unreadable, QStringLiteral("exportpath"), QStringLiteral("nowhere/night.stl")),
         E::ExportFailed, "The output folder "},
        {"no output named", with(unreadable, QStringLiteral("exportpath"), {}), E::ExportFailed,
         "The job names no output file"},
    };
    for (const auto &c : cases) {
        NightFolder folder;
        // The byte 0xFF never occurs in UTF-8, the encoding that the job names, so no part of the
        // file can be read.
        folder.put(QStringLiteral("binary.srt"), QByteArray(4096, '\xff'));
        // With the folder present, the rows about the format and the encoding have no second cause
        // for failing.
        QDir(folder.path({})).mkdir(QStringLiteral("out"));
        TestEnvironment::interaction().reset();
        TestEnvironment::interaction().expectMessage();
        const JobRunner::Outcome outcome = JobRunner().run(folder.job(c.keys));
        EXPECT_EQ(outcome.exit, c.exit) << c.name;
        // Exactly one message means that the input was not converted, since that would have added
        // words of its own.
        ASSERT_EQ(outcome.messages.size(), 1) << c.name << ": " << outcome.messages.join(u'\n').toStdString();
        EXPECT_TRUE(outcome.messages.first().startsWith(QString::fromUtf8(c.message)))
            << c.name << ": " << outcome.messages.first().toStdString();
    }
    // The same input with a job that can write is read, and refused.
    NightFolder folder;
    // A control for the rows above: it shows that this input does fail when it is read. Without it
    // they would also pass with an input that nothing objects to.
    folder.put(QStringLiteral("binary.srt"), QByteArray(4096, '\xff'));
    QDir(folder.path({})).mkdir(QStringLiteral("out"));
    TestEnvironment::interaction().reset();
    TestEnvironment::interaction().expectMessage(); // why the reader refused it
    TestEnvironment::interaction().expectMessage(); // the bytes its encoding cannot read
    TestEnvironment::interaction().expectMessage(); // that the job could not convert it
    EXPECT_EQ(JobRunner().run(folder.job(unreadable)).exit, E::ConversionFailed);
}

// The save puts the output in place of the entry its path names: a job whose
// output is its job file, by whatever path, is refused and leaves it as it
// was. Its input it has read whole before it writes: a job may convert a
// file in place, by any of its paths, and a second name of the input's file
// (a hard link) is another entry, which leaves the input whole.
TEST(JobRunner, AJobNeverWritesItsJobFileAndMayWriteOverItsInput)
{
    // Tries several spellings of the same path, through links, through ".." and through a hard
    // link. The job must recognise the file behind them and not compare the text of the paths.
    NightFolder folder;
    ASSERT_TRUE(QDir(folder.path({})).mkdir(QStringLiteral("out")));
    // A symbolic link to the input. One row reads through it while writing night.srt, and the link
    // itself has to survive that.
    ASSERT_TRUE(QFile::link(folder.path(QStringLiteral("night.srt")), folder.path(QStringLiteral("in.srt"))));
    // A link back to the folder, which gives each file in it a second path, such as
    // here/night.job.
    ASSERT_TRUE(QFile::link(folder.path({}), folder.path(QStringLiteral("here"))));
    // A second name of the job file's own: each job below is written into it.
    folder.put(QStringLiteral("night.job"), {});
    // A hard link needs an existing file, hence the empty night.job put there first. Writing a job
    // later truncates and refills that same file, so hard.job goes on naming the current job.
    ASSERT_EQ(::link(QFile::encodeName(folder.path(QStringLiteral("night.job"))).constData(),
                     QFile::encodeName(folder.path(QStringLiteral("hard.job"))).constData()),
              0);
    // Taken before the loop, while night.srt still holds SubRip; the rows that are allowed turn
    // that file into these bytes.
    const QByteArray stl = throughTheSessions(folder.path(QStringLiteral("night.srt")), QStringLiteral("Subrip (.srt)"),
                                              QStringLiteral("EBU (stl binary)"));
    const struct {
        const char *importpath;
        const char *exportpath;
        bool refused; // else night.srt becomes the EBU file
    } cases[] = {
        {"night.srt", "night.job", true},
        {"night.srt", "here/night.job", true},
        {"night.srt", "out/../night.job", true},
        {"night.srt", "hard.job", true},
        {"night.srt", "night.srt", false},
        {"night.srt", "out/../night.srt", false},
        {"night.srt", "here/night.srt", false},
        {"here/in.srt", "./night.srt", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.importpath) + " to " + c.exportpath);
        // An earlier row may have turned the input into an EBU file, so it is restored before each
        // run.
        folder.put(QStringLiteral("night.srt"), subrip);
        TestEnvironment::interaction().reset();
        if (c.refused)
            TestEnvironment::interaction().expectMessage();
        const JobFile job = folder.job(with(with(subripToEbu, QStringLiteral("importpath"), QString::fromUtf8(c.importpath)),
                                            QStringLiteral("exportpath"), QString::fromUtf8(c.exportpath)));
        // Read after the job has been written and before it runs, so that it is the text the run
        // must leave as it was.
        const QByteArray jobText = folder.read(QStringLiteral("night.job"));
        const JobRunner::Outcome outcome = JobRunner().run(job);
        // Checked for the allowed rows too: a job that converts its input in place has no business
        // with its job file either.
        EXPECT_EQ(folder.read(QStringLiteral("night.job")), jobText);
        if (c.refused) {
            EXPECT_EQ(outcome.exit, JobRunner::ExportFailed);
            // The message quotes the path that the opened job holds, so the test need not know how
            // links or ".." are shown in it.
            EXPECT_EQ(outcome.messages, QStringList{"The output path " + job.exportpath
                                                    + " names the job file itself; a job never writes its job file."});
            EXPECT_EQ(folder.read(QStringLiteral("night.srt")), subrip);
        } else {
            EXPECT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
            // The input was replaced by its own conversion with the correct bytes, so it had been
            // read completely before the save began.
            EXPECT_EQ(folder.read(QStringLiteral("night.srt")), stl);
            // The save replaced night.srt, the name that the output path gives, and not the link
            // through which the input was read.
            EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("in.srt"))).isSymLink());
        }
    }
    folder.put(QStringLiteral("night.srt"), subrip);
    // Now the output path is a second name of the input's file. Written into in place, the new
    // bytes would show under both names.
    ASSERT_EQ(::link(folder.path(QStringLiteral("night.srt")).toLocal8Bit().constData(),
                     folder.path(QStringLiteral("second.srt")).toLocal8Bit().constData()), 0);
    TestEnvironment::interaction().reset();
    const JobRunner::Outcome outcome =
        JobRunner().run(folder.job(with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("second.srt"))));
    ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
    // The input keeps its text because the save puts a new file under the name second.srt, which
    // parts the two names.
    EXPECT_EQ(folder.read(QStringLiteral("night.srt")), subrip);
    EXPECT_EQ(folder.read(QStringLiteral("second.srt")), stl);
}

// What of the file a run does not use is said, and the job runs with the
// rest: the earlier values of a key given twice (the last is taken, in any
// case of its letters), keys that are no job key (nested in a dictionary,
// misspelt, of no known kind), and an import encoding that the format or
// the file overrides.
TEST(JobRunner, WhatOfTheFileTheJobDoesNotUseIsSaid)
{
    // In each row the job succeeds, and the messages must match the list exactly, including the
    // row that has none.
    NightFolder folder;
    // Adds the keys at the end even when the list has them already, which the helper that replaces
    // a value cannot do; duplicates are what most rows need.
    const auto appended = [](Keys keys, const Keys &more) {
        keys.append(more);
        return keys;
    };
    const Keys toSubrip = with(with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("Subrip")),
                               QStringLiteral("exportpath"), QStringLiteral("first.srt"));
    // In the row with the most values, an earlier 25 equal to the last value is not told and the
    // repeated 30 is told once, so the message quotes the unknown element and one 30. Names are
    // quoted in the menu's spelling, "Windows Latin1", even where the job has them in small
    // letters.
    const struct {
        const char *name;
        Keys keys;
        // The output path that counts in this row: last.srt where the path is given twice,
        // first.srt otherwise.
        const char *written; // the file written
        QStringList says;
    } cases[] = {
        {"a path given twice", appended(toSubrip, {{QStringLiteral("exportpath"), QStringLiteral("last.srt")}}), "last.srt",
         {QStringLiteral("The key \"exportpath\" is given more than once: the job takes the last, "
                         "<string>last.srt</string>, not <string>first.srt</string>.")}},
        {"a format given twice, in capitals",
         appended(toSubrip, {{QStringLiteral("EXPORTFORMAT"), QStringLiteral("EBU (stl binary)")}}), "first.srt",
         {QStringLiteral("The key \"exportformat\" is given more than once: the job takes the last, "
                         "<string>EBU (stl binary)</string>, not <string>Subrip</string>.")}},
        // The same value again leaves nothing unused.
        {"the same value twice", appended(toSubrip, {{QStringLiteral("importframerate"), QStringLiteral("25")}}),
         "first.srt", {}},
        {"three values, the first and last alike, after one of no kind",
         appended(with(toSubrip, QStringLiteral("importframerate"), QStringLiteral("<text>24</text>")),
                  {{QStringLiteral("importframerate"), QStringLiteral("25")},
                   {QStringLiteral("importframerate"), QStringLiteral("30")},
                   {QStringLiteral("importframerate"), QStringLiteral("30")},
                   {QStringLiteral("importframerate"), QStringLiteral("25")}}),
         "first.srt",
         {QStringLiteral("The key \"importframerate\" is given more than once: the job takes the last, "
                         "<string>25</string>, not <text>\u2026</text>, <string>30</string>.")}},
        {"keys in a dictionary",
         appended(toSubrip, {{QStringLiteral("settings"),
                              QStringLiteral("<dict><key>exportlineending</key><string>Unix</string></dict>")}}),
         "first.srt", {QStringLiteral("The key \"settings\" is no key of a job file; the job does not use it.")}},
        {"a misspelt key, and one of no known kind",
         appended(toSubrip, {{QStringLiteral("exportlinending"), QStringLiteral("Unix")},
                             {QStringLiteral("exportencoding"), QStringLiteral("<text>UTF-8</text>")}}),
         "first.srt",
         {QStringLiteral("The key \"exportlinending\" is no key of a job file; the job does not use it."),
          QStringLiteral("The key \"exportencoding\" is no key of a job file; the job does not use it.")}},
        {"an encoding for a format of its own codes",
         with(with(with(toSubrip, QStringLiteral("importpath"), QStringLiteral("night.stl")), QStringLiteral("importformat"),
                   QStringLiteral("EBU (STL Binary)")),
              QStringLiteral("importtextencoding"), QStringLiteral("windows latin1")),
         "first.srt",
         {QStringLiteral("The import format \"EBU (STL Binary)\" reads the character codes of its own files: the "
                         "import text encoding \"Windows Latin1\" is not used.")}},
        {"an encoding for an RTF document",
         with(with(toSubrip, QStringLiteral("importpath"), QStringLiteral("night.rtf")), QStringLiteral("importtextencoding"),
              QStringLiteral("Mac Roman")),
         "first.srt",
         {"The input file " + folder.path(QStringLiteral("night.rtf"))
          + " is an RTF document, read in the character codes it names: the import text encoding \"Mac Roman\" is "
            "not used."}},
        {"an encoding over a byte order mark",
         with(with(toSubrip, QStringLiteral("importpath"), QStringLiteral("marked.srt")), QStringLiteral("importtextencoding"),
              QStringLiteral("Windows Latin1")),
         "first.srt",
         {"The input file " + folder.path(QStringLiteral("marked.srt"))
          + " names its own text encoding, \"UTF-8\": the import text encoding \"Windows Latin1\" is not used."}},
    };
    // Makes the EBU file that one of the rows reads, by way of a job that must itself succeed.
    ASSERT_TRUE(JobRunner().run(folder.job(with(subripToEbu, QStringLiteral("exportpath"), QStringLiteral("night.stl")))).ok());
    // The three leading bytes are the UTF-8 byte order mark, by which the file states its own
    // encoding.
    folder.put(QStringLiteral("marked.srt"), "\xEF\xBB\xBF" + subrip);
    // The document names code page 1252 itself and writes "é" as the escape 'e9, so the encoding
    // in the job has nothing to decide.
    folder.put(QStringLiteral("night.rtf"), "{\\rtf1\\ansi\\ansicpg1252 1\\par 00:00:01,000 --> 00:00:02,000\\par "
                                            "Caf\\'e9\\par\\par 2\\par 00:00:03,000 --> 00:00:04,500\\par Bye\\par}");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment::interaction().reset();
        for (qsizetype i = 0; i < c.says.size(); ++i)
            TestEnvironment::interaction().expectMessage();
        // The rows write to the same two names, so both are removed and a leftover cannot pass for
        // a new result.
        QFile::remove(folder.path(QStringLiteral("first.srt")));
        QFile::remove(folder.path(QStringLiteral("last.srt")));
        const JobRunner::Outcome outcome = JobRunner().run(folder.job(c.keys));
        ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
        EXPECT_EQ(outcome.messages, c.says);
        EXPECT_FALSE(folder.read(QString::fromUtf8(c.written)).isEmpty());
        // Where the path was given twice, the earlier one must not have been written as well.
        if (qstrcmp(c.written, "first.srt") != 0) {
            EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("first.srt"))));
        }
    }
    // The file says what it reads: the EBU file holds the titles, the marked one its "Bye".
    EXPECT_EQ(folder.read(QStringLiteral("first.srt")),
              throughTheSessions(folder.path(QStringLiteral("night.srt")), QStringLiteral("Subrip (.srt)"),
                                 QStringLiteral("Subrip")));
}

// Thousands of keys that are no job key, or of values a key's last replaced,
// are told in a few lines: the first ten keys and how many more, the first
// five values and an ellipsis.
TEST(JobRunner, ManyUnusedKeysAndValuesAreToldInAFewLines)
{
    // Bounds the length of what a job says: 6001 keys beyond the base job come down to 12
    // messages.
    NightFolder folder;
    Keys keys = with(with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("Subrip")),
                     QStringLiteral("exportpath"), QStringLiteral("night.out.srt"));
    // Three thousand different names that no job key has, numbered so that the order of the
    // messages can be checked.
    for (int i = 0; i < 3000; ++i)
        keys.append({QStringLiteral("k%1").arg(i), QStringLiteral("x")});
    // The values run from 0 to 999 three times over, so there are 1000 different ones. The base
    // job's 25 comes first, but it equals the last value and is therefore not among those told.
    for (int i = 0; i < 3000; ++i)
        keys.append({QStringLiteral("importframerate"), QString::number(i % 1000)});
    // The last value has to be a valid rate, as it is the one the job takes; the numbers before it
    // are told and otherwise ignored.
    keys.append({QStringLiteral("importframerate"), QStringLiteral("25")});
    TestEnvironment::interaction().reset();
    // One message for the repeated key, ten for the first ten unknown keys and one for the rest: 1
    // + 10 + 1 = 12.
    for (int i = 0; i < 12; ++i)
        TestEnvironment::interaction().expectMessage();
    const JobRunner::Outcome outcome = JobRunner().run(folder.job(keys));
    ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
    ASSERT_EQ(outcome.messages.size(), 12);
    // After five values the list ends in an ellipsis, however many more there are.
    EXPECT_EQ(outcome.messages.first(),
              QStringLiteral("The key \"importframerate\" is given more than once: the job takes the last, "
                             "<string>25</string>, not <string>0</string>, <string>1</string>, <string>2</string>, "
                             "<string>3</string>, <string>4</string>, \u2026."));
    // The unknown keys follow at positions 1 to 10 in the order of the file, k0 to k9.
    EXPECT_EQ(outcome.messages.at(1), QStringLiteral("The key \"k0\" is no key of a job file; the job does not use it."));
    EXPECT_EQ(outcome.messages.at(10), QStringLiteral("The key \"k9\" is no key of a job file; the job does not use it."));
    // The ten that were named are not counted again: 3000 - 10 = 2990.
    EXPECT_EQ(outcome.messages.last(),
              QStringLiteral("2990 more keys are no keys of a job file; the job does not use them."));
    EXPECT_FALSE(folder.read(QStringLiteral("night.out.srt")).isEmpty());
}

// A path is walked as the system walks it: ".." after a link goes up from
// where the link leads, and after a file that is no folder it leads nowhere.
// A job reads and writes the files its paths name, as any program would.
TEST(JobRunner, DotDotIsWalkedAsTheSystemWalksIt)
{
    // Each path is chosen so that removing "name/.." from its text would lead to another file than
    // walking it does.
    NightFolder folder;
    ASSERT_TRUE(QDir(folder.path({})).mkpath(QStringLiteral("other/dir")));
    // The link stands in the top folder and leads two levels down. "sub/.." is therefore "other"
    // and not the folder in which the link is found.
    ASSERT_TRUE(QFile::link(folder.path(QStringLiteral("other/dir")), folder.path(QStringLiteral("sub"))));
    // This input exists in "other" and not at the top, so a job that shortened the path as text
    // would not find it.
    folder.put(QStringLiteral("other/far.srt"), subrip);
    const Keys toSubrip = with(subripToEbu, QStringLiteral("exportformat"), QStringLiteral("Subrip"));
    TestEnvironment::interaction().reset();
    const JobRunner::Outcome read = JobRunner().run(
        folder.job(with(with(toSubrip, QStringLiteral("importpath"), QStringLiteral("sub/../far.srt")),
                        QStringLiteral("exportpath"), QStringLiteral("sub/../near.srt"))));
    ASSERT_TRUE(read.ok()) << read.messages.join(u'\n').toStdString();
    // The output went to the parent of the link's target, by the same walk as the input.
    EXPECT_FALSE(folder.read(QStringLiteral("other/near.srt")).isEmpty());
    // The place where the shortened path would have put it stays empty.
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("near.srt"))));
    // Past a file that is no folder, or a name that is not there, the system
    // goes nowhere, and neither does a job.
    const struct {
        const char *key;
        const char *path;
        // The status follows the key: a path that cannot be walked is ExportFailed for the output
        // and InputFailed for the input.
        JobRunner::Exit exit;
        QString message;
    } refusals[] = {
        {"exportpath", "night.srt/../o.srt", JobRunner::ExportFailed,
         "The output folder " + folder.path(QStringLiteral("night.srt/..")) + " cannot be reached: Not a directory."},
        {"exportpath", "missing/../o.srt", JobRunner::ExportFailed,
         "The output folder " + folder.path(QStringLiteral("missing/..")) + " does not exist."},
        {"importpath", "missing/../night.srt", JobRunner::InputFailed,
         "The input file " + folder.path(QStringLiteral("missing/../night.srt")) + " does not exist."},
    };
    for (const auto &c : refusals) {
        TestEnvironment::interaction().expectMessage();
        const JobRunner::Outcome refused =
            JobRunner().run(folder.job(with(toSubrip, QString::fromLatin1(c.key), QString::fromLatin1(c.path))));
        EXPECT_EQ(refused.exit, c.exit) << c.path;
        // The message keeps the ".." in the path it quotes, so the user sees the path that was
        // tried and not a shortened one that may well exist, like night.srt.
        EXPECT_EQ(refused.messages, QStringList{c.message});
        // Shortened as text, both output paths would be o.srt in the job's folder, where writing
        // is possible, so the file would appear there.
        EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("o.srt")))) << c.path;
    }
}
