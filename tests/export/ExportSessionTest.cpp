/*
 * Drives an ExportSession through its whole cycle: choose a format, choose a document, preview,
 * then save. Small formats defined here stand in the session's table, so that output, failures and
 * progress are known exactly. A preview runs the format on copies of the document and holds the
 * bytes, which Export then writes; PreviewInto does both in one step and holds nothing. SetFormat
 * resets the options, so tests set their own options after it. Dialogs, messages and beeps go
 * through a scripted interaction that must be told beforehand which message or answer to expect.
 */
#include "ExportFixture.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "TestEnvironment.h"

#include "export/TitleExporterQV.h"
#include "platform/CancelToken.h"
#include "platform/OutOfBoundsError.h"
#include "platform/RecordingProgress.h"
#include "platform/Text.h"
#include "titles/OneTitle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using Status = ExportSession::Status;

// Formats of the tests' own: one that writes the titles' texts and fails on
// a title "bad" (or with something that is no exception at all on "worse"),
// one that reports progress after each title, and one without options.
class ListFormat : public TitleExporterQV {
protected:
    // Failures are thrown from inside ForEachTitle, so they pass through the same wrapping as
    // those of a real format. The lines are joined by WriteLines, which applies the line ending
    // and text encoding from the options.
    QByteArray ExportEvent() override
    {
        QStringList lines;
        ForEachTitle([&](OneTitle &title) {
            if (title.GetText() == QStringLiteral("bad"))
                throw OutOfBoundsError("index out of range");
            // An int is not derived from std::exception, so this reaches the session's handling of
            // unknown errors, where there is neither a text nor a title number.
            if (title.GetText() == QStringLiteral("worse"))
                throw 42;
            lines << title.GetText();
            // One report per title: a preview of two titles shows 50 twice between the session's
            // own 0 and 100.
            Progress(50);
        });
        return WriteLines(lines);
    }
    QString GetLabelEvent() const override { return QStringLiteral("List"); }
    // These defaults seed the options when the format is chosen; the session adds "listformat"
    // with the label itself.
    std::optional<Dictionary> GetDefaultDictEvent() const override
    {
        Dictionary defaults;
        defaults.setValue(QStringLiteral("lineending"), QStringLiteral("Unix"));
        return defaults;
    }
};

// Overrides neither the export nor the defaults, so it yields an empty output and leaves
// "listformat" as the only option.
class PlainFormat : public TitleExporterQV {
protected:
    QString GetLabelEvent() const override { return QStringLiteral("Plain"); }
};

std::unique_ptr<TitleExporterQV> makeList() { return std::make_unique<ListFormat>(); }
std::unique_ptr<TitleExporterQV> makePlain() { return std::make_unique<PlainFormat>(); }
const ExportFormat listRow{.label = "List", .make = makeList};
const ExportFormat plainRow{.label = "Plain", .make = makePlain};
// The table holds pointers to rows at namespace scope, which outlive each test's session.
const ExportFormat *const rows[] = {&listRow, &plainRow};

class ExportSessionTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so no format, option or held preview
    // carries over from one test to the next.
    ExportSession session{rows};
    QTemporaryDir dir;
    FileRef file(const QString &name) const { return FileRef(dir.filePath(name)); }
    static QByteArray contents(const FileRef &f)
    {
        QFile in(f.path());
        // The marker keeps a missing file apart from an empty one, which would otherwise compare
        // equal.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }
};

TEST_F(ExportSessionTest, ChoosingAFormatResetsTheOptionsToItsDefaults)
{
    EXPECT_EQ(session.formatLabels(), QStringList({"List", "Plain"}));
    // Labels match without regard to case, but the option stores the label as the table spells it,
    // "List".
    session.SetFormat(QStringLiteral("list"));
    ASSERT_NE(session.exporter(), nullptr);
    EXPECT_EQ(session.options().keys(), QStringList({"lineending", "listformat"}));
    EXPECT_EQ(session.options().value(QStringLiteral("listformat")).toString(), QStringLiteral("List"));
    // This edit must be gone after switching away and back, because choosing a format builds the
    // options anew from its defaults.
    session.options().setValue(QStringLiteral("lineending"), QStringLiteral("Windows"));
    session.SetFormat(QStringLiteral("Plain"));
    EXPECT_EQ(session.options().keys(), QStringList({"listformat"}));
    session.SetFormat(QStringLiteral("List"));
    EXPECT_EQ(session.options().value(QStringLiteral("lineending")).toString(), QStringLiteral("Unix"));
    // An unknown label does not keep the earlier format: both the exporter and the options are
    // cleared.
    session.SetFormat(QStringLiteral("No such format"));
    EXPECT_EQ(session.exporter(), nullptr);
    EXPECT_EQ(session.options().count(), 0);
    EXPECT_EQ(session.textEncodingList().size(), 11);
    EXPECT_EQ(ExportSession::lineEndingList(), QStringList({"Macintosh", "Unix", "Windows"}));
}

TEST_F(ExportSessionTest, TheOffsetFieldShowsMinusTheMovieOffset)
{
    const struct {
        const char *rate;
        const char *movieOffset;
        // The field is the movie offset negated, so that adding it brings the movie's start to
        // zero. A zero offset gets no minus sign, and an empty or unreadable one counts as zero.
        const char *field;
    } cases[] = {
        {"25", "01:00:00:00", "-01:00:00:00"},
        {"25", "00:00:00:00", "00:00:00:00"},
        {"25", "", "00:00:00:00"},
        {"25", "no timecode", "00:00:00:00"},
        {"29.97 DF", "00:01:00;02", "-00:01:00;02"},
        {"24", "10:00:00:12", "-10:00:00:12"},
    };
    for (const auto &c : cases) {
        Subtitle style;
        // The rate belongs to the style and decides how the offset is read and written, as the
        // semicolon in the drop-frame row shows.
        style.framerate = QString::fromLatin1(c.rate);
        EXPECT_EQ(ExportSession::offsetFieldText(style, QString::fromLatin1(c.movieOffset)),
                  QString::fromLatin1(c.field))
            << c.movieOffset;
    }
}

TEST_F(ExportSessionTest, SetOffsetWritesTheOffsetOnlyWhereTheFormatShowsIt)
{
    session.SetFormat(QStringLiteral("List"));
    auto document = ExportFixture::document({});
    document->movieoffset = QStringLiteral("01:00:00:00");
    session.SetDocument(document);
    EXPECT_FALSE(session.SetOffset().has_value()); // no "applyoffset": the field is hidden
    EXPECT_FALSE(session.options().hasKey(QStringLiteral("applyoffsetvalue")));

    // The presence of the key is what counts, not its value: even false makes the session write
    // the offset.
    session.options().setValue(QStringLiteral("applyoffset"), false);
    EXPECT_EQ(session.SetOffset(), QStringLiteral("-01:00:00:00"));
    EXPECT_EQ(session.options().value(QStringLiteral("applyoffsetvalue")).toString(),
              QStringLiteral("-01:00:00:00"));

    // Changing the facts alone is not enough for the option to follow; the document is chosen
    // again so that the session recomputes it.
    document->movieoffset = QStringLiteral("00:00:00:00");
    session.SetDocument(document); // choosing a document derives it again
    EXPECT_EQ(session.options().value(QStringLiteral("applyoffsetvalue")).toString(),
              QStringLiteral("00:00:00:00"));
    session.ClearDocument();
    // The "applyoffset" key is still there, but without a document there is no movie offset to
    // negate.
    EXPECT_FALSE(session.SetOffset().has_value());
}

TEST_F(ExportSessionTest, TheDocumentNameLosesOneFinalCrn)
{
    const struct {
        const char *title;
        const char *name;
    } cases[] = {
        {"Film.crn", "Film"}, {"Film.crn.crn", "Film.crn"}, {"Film", "Film"},
        {".crn", ""},         {"Film.CRN", "Film"},         {"Film.crnx", "Film.crnx"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExportSession::documentNameOf(QString::fromUtf8(c.title)), QString::fromUtf8(c.name));
}

TEST_F(ExportSessionTest, APreviewWithoutFormatOrDocumentChangesNothing)
{
    RecordingProgress progress;
    // The format is checked before the document, so with both absent the status is NoFormat.
    EXPECT_EQ(session.Preview(nullptr, &progress).status, Status::NoFormat);
    session.SetFormat(QStringLiteral("List"));
    EXPECT_EQ(session.Preview(nullptr, &progress).status, Status::NoDocument);
    // Even a refused preview reports 0 and then 100, so a progress display is closed again; the
    // two calls give two such pairs.
    EXPECT_EQ(progress.reports(),
              (QList<RecordingProgress::Report>{{0, 100, {}}, {100, 100, {}}, {0, 100, {}}, {100, 100, {}}}));
    EXPECT_FALSE(session.canExport());
    EXPECT_EQ(session.previewedExporter(), nullptr);
    EXPECT_EQ(session.Export(file(QStringLiteral("x.txt"))).status, Status::NothingToSave);
    // The refusal must come before the target is opened, or an empty file would be left behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.txt"))));
}

TEST_F(ExportSessionTest, PreviewHandsTheFormatCopiesAndTheOptionsThemselves)
{
    auto document = ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne\r\rTwo"));
    RecordingProgress progress;
    session.SetFormat(QStringLiteral("List"));
    session.SetDocument(document);
    const ExportSession::Result result = session.Preview(nullptr, &progress);
    EXPECT_EQ(result.status, Status::Done);
    // An empty line separates titles in the stored list, so this document holds two titles, and
    // the /tc line is timing rather than text.
    EXPECT_EQ(result.bytes, QByteArray("One\nTwo"));
    EXPECT_FALSE(result.binary);
    EXPECT_EQ(progress.reports(), (QList<RecordingProgress::Report>{
                                      {0, 100, {}}, {50, 100, {}}, {50, 100, {}}, {100, 100, {}}}));

    TitleExporterQV *exporter = session.previewedExporter();
    ASSERT_EQ(exporter, session.exporter());
    EXPECT_TRUE(exporter->dict.sameAs(session.options()));
    // Style and facts must be other objects than the document's, so that a format changing them
    // cannot alter what the user has open. The options are compared by sameAs because the format
    // works on the session's own dictionary.
    EXPECT_NE(exporter->style, document->style);
    EXPECT_NE(exporter->documentfacts.get(), document.get());
    EXPECT_EQ(exporter->documentname, QStringLiteral("Film"));
    ASSERT_EQ(exporter->titles.size(), 2);
    EXPECT_EQ(exporter->titles[0]->GetInPoint(), QStringLiteral("00:00:01:00"));
    // The titles must not point back to the document's style either, or the copy made for the
    // exporter could be bypassed through them.
    EXPECT_NE(exporter->titles[0]->style(), document->style);
    // The progress target belongs to the caller and may be gone after the call, so the exporter
    // must not keep the pointer.
    EXPECT_EQ(exporter->myprogress, nullptr);
    EXPECT_EQ(document->titlelist, QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne\r\rTwo"));
    EXPECT_TRUE(session.canExport());
}

TEST_F(ExportSessionTest, ExportWritesThePreviewByteForByte)
{
    auto document = ExportFixture::document(QStringLiteral("caf\u00E9\r\rdeux"));
    // The document's own file gives the save dialog its starting folder, checked further down.
    document->file = file(QStringLiteral("Film.crn"));
    session.SetFormat(QStringLiteral("List"));
    session.SetDocument(document);
    // Options are set after SetFormat, which would reset them, and before Preview, which fixes the
    // bytes that Export writes.
    session.options().setValue(QStringLiteral("lineending"), QStringLiteral("Windows"));
    session.options().setValue(QStringLiteral("textencoding"), QStringLiteral("MacRoman"));
    ASSERT_EQ(session.Preview().status, Status::Done);

    const FileRef target = file(QStringLiteral("out.txt"));
    const ExportSession::Result saved = session.Export(target);
    EXPECT_EQ(saved.status, Status::Done);
    // In MacRoman the accented letter is the single byte 8E, and the Windows ending is two bytes;
    // both show that the save repeats the encoded preview instead of making the text again.
    EXPECT_EQ(contents(target), QByteArray("caf\x8E\r\ndeux"));

    // Without a file the save dialog asks, set up from the format.
    const FileRef chosen = file(QStringLiteral("chosen.txt"));
    TestEnvironment::interaction().answerSaveFile(chosen);
    EXPECT_EQ(session.Export().status, Status::Done);
    EXPECT_EQ(contents(chosen), QByteArray("caf\x8E\r\ndeux"));
    const FileChoice choice = TestEnvironment::interaction().choices().last();
    EXPECT_EQ(choice.prompt, QStringLiteral("Save the Export as List"));
    // The suggested name is the document's name followed by the format's label.
    EXPECT_EQ(choice.name, QStringLiteral("Film List"));
    EXPECT_EQ(choice.folder.path(), dir.path());
    EXPECT_EQ(choice.acceptCaption, QStringLiteral("Export"));

    // A cancelled dialog beeps and writes nothing.
    TestEnvironment::interaction().answerSaveFile(FileRef());
    EXPECT_EQ(session.Export().status, Status::Cancelled);
    EXPECT_EQ(TestEnvironment::interaction().beeps(), 1);
    // Cancelling the dialog does not use up the preview, so the user can try again.
    EXPECT_TRUE(session.canExport());
}

TEST_F(ExportSessionTest, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    session.SetFormat(QStringLiteral("List"));
    session.SetDocument(ExportFixture::document(QStringLiteral("One")));
    ASSERT_EQ(session.Preview().status, Status::Done);
    // The folder "missing" is never made, so creating the file fails after a good preview.
    const FileRef target = file(QStringLiteral("missing/out.txt"));
    TestEnvironment::interaction().expectMessage();
    const ExportSession::Result result = session.Export(target);
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("ExportWindow.Export error: Could not create BinaryStream\n")));
    EXPECT_TRUE(result.message.contains(target.path()));
    // The message returned in the result is also shown to the user, exactly once.
    EXPECT_EQ(TestEnvironment::interaction().shown(), QStringList({result.message}));
    EXPECT_TRUE(session.canExport()); // the output stays for another try

    // A job's session says it on one line: what failed, where and why.
    session.SetOneLineMessages(true);
    // A file name may itself contain a line break, so the path has to be flattened for the message
    // to stay on one line.
    const FileRef odd = file(QStringLiteral("missing/out\n.txt"));
    TestEnvironment::interaction().expectMessage();
    EXPECT_EQ(session.Export(odd).message,
              QStringLiteral("Could not create ") + Text::oneLine(odd.path()) + QStringLiteral(": No such file or directory"));
}

TEST_F(ExportSessionTest, AFailingFormatIsAMessageAndNothingToSave)
{
    const FileRef target = file(QStringLiteral("out.txt"));
    session.SetFormat(QStringLiteral("List"));
    session.SetDocument(ExportFixture::document(QStringLiteral("One")));
    // A good preview and save come first, so the loop can tell that a later failure drops the held
    // output while the file stays as it was.
    ASSERT_EQ(session.Preview().status, Status::Done);
    ASSERT_EQ(session.Export(target).status, Status::Done);

    const struct {
        const char *list;
        const char *message;
    } cases[] = {
        {"One\r\rbad", "The export as \"List\" failed at title 2: index out of range"},
        {"worse", "The export as \"List\" failed: unknown error"},
    };
    for (const auto &c : cases) {
        session.SetDocument(ExportFixture::document(QString::fromUtf8(c.list)));
        TestEnvironment::interaction().expectMessage(QString::fromUtf8(c.message));
        const ExportSession::Result result = session.Preview();
        EXPECT_EQ(result.status, Status::Failed);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_TRUE(result.bytes.isEmpty());
        EXPECT_FALSE(session.canExport());
        // Were the earlier output still held, this save would write the old "One" as if it were
        // the export of the new document.
        EXPECT_EQ(session.Export(target).status, Status::NothingToSave);
        EXPECT_EQ(contents(target), QByteArray("One"));
        // The format keeps its last good result.
        EXPECT_EQ(session.previewedExporter()->dumpstring, QByteArray("One"));
    }
    // An expected message that was not shown would still be waiting here, so this catches a
    // failure that stayed silent.
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
}

TEST_F(ExportSessionTest, ACancelledPreviewKeepsNothingToSave)
{
    session.SetFormat(QStringLiteral("List"));
    session.SetDocument(ExportFixture::document(QStringLiteral("One\r\rTwo")));
    CancelToken cancel;
    cancel.cancel();
    const ExportSession::Result result = session.Preview(&cancel);
    EXPECT_EQ(result.status, Status::Cancelled);
    // A cancel is the user's own choice, so it carries no message and none is shown, unlike a
    // failure.
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_FALSE(session.canExport());
    EXPECT_TRUE(TestEnvironment::interaction().shown().isEmpty());
}

TEST_F(ExportSessionTest, AnEmptyOutputIsNothingToSave)
{
    session.SetFormat(QStringLiteral("Plain"));
    session.SetDocument(ExportFixture::document(QStringLiteral("One")));
    EXPECT_EQ(session.Preview().status, Status::Empty);
    // The run itself counts as made, so its exporter is available, but no bytes means there is
    // nothing to save.
    EXPECT_EQ(session.previewedExporter(), session.exporter());
    EXPECT_FALSE(session.canExport());
    EXPECT_EQ(session.Export(file(QStringLiteral("x"))).status, Status::NothingToSave);
}

// A job's run: the output goes to the file as it is made, the same bytes a
// preview and a save write; a run that writes nothing or fails leaves the
// old file and no temporary one beside it.
TEST_F(ExportSessionTest, PreviewIntoWritesWhatPreviewAndExportWrite)
{
    const FileRef target = file(QStringLiteral("out.txt"));
    session.SetFormat(QStringLiteral("List"));
    session.SetDocument(ExportFixture::document(QStringLiteral("caf\u00E9\r\rdeux")));
    session.options().setValue(QStringLiteral("lineending"), QStringLiteral("Windows"));
    session.options().setValue(QStringLiteral("textencoding"), QStringLiteral("MacRoman"));
    const ExportSession::Result written = session.PreviewInto(target);
    EXPECT_EQ(written.status, Status::Done);
    // The bytes went to the file and are not repeated in the result, so the caller has to go by
    // the status.
    EXPECT_TRUE(written.bytes.isEmpty());
    EXPECT_EQ(contents(target), QByteArray("caf\x8E\r\ndeux"));
    EXPECT_FALSE(session.canExport()); // nothing is held for another save

    const struct {
        const char *format;
        const char *list;
        Status status;
        const char *message;
    } cases[] = {
        {"Plain", "One", Status::Empty, nullptr},
        {"List", "One\r\rbad", Status::Failed, "The export as \"List\" failed at title 2: index out of range"},
    };
    for (const auto &c : cases) {
        session.SetFormat(QString::fromLatin1(c.format));
        session.SetDocument(ExportFixture::document(QString::fromUtf8(c.list)));
        // A null message means that none is expected: an empty output is reported by its status
        // alone.
        if (c.message)
            TestEnvironment::interaction().expectMessage(QString::fromUtf8(c.message));
        const ExportSession::Result result = session.PreviewInto(target);
        EXPECT_EQ(result.status, c.status) << c.format;
        EXPECT_EQ(result.message, c.message ? QString::fromUtf8(c.message) : QString());
        EXPECT_EQ(contents(target), QByteArray("caf\x8E\r\ndeux"));
        // A temporary file left by an abandoned run would appear as a second entry.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("out.txt")}));
    }
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);

    // A file that cannot be made is said as a save says it.
    session.SetFormat(QStringLiteral("List"));
    session.SetDocument(ExportFixture::document(QStringLiteral("One")));
    const FileRef missing = file(QStringLiteral("missing/out.txt"));
    TestEnvironment::interaction().expectMessage();
    // No preview comes first; PreviewInto runs the format itself and still reports the file error
    // as a failed result with a message.
    const ExportSession::Result failed = session.PreviewInto(missing);
    EXPECT_EQ(failed.status, Status::Failed);
    EXPECT_TRUE(failed.message.contains(missing.path()));
    EXPECT_EQ(TestEnvironment::interaction().shown().last(), failed.message);
}

// A write the system cuts short fails the save of the window (Export) and
// of a job (PreviewInto) alike: one message naming the file and the
// system's reason, and the old file stays with nothing beside it.
TEST_F(ExportSessionTest, AWriteCutShortFailsTheSaveAndKeepsTheOldFile)
{
    QString list;
    // Two thousand titles make well over 30000 bytes, far past the limit of 4096 set below, so the
    // write is sure to be cut short.
    for (int n = 1; n <= 2000; ++n)
        list += QStringLiteral("Title number %1\r\r").arg(n);
    const FileRef target = file(QStringLiteral("out.txt"));
    const QString message = QStringLiteral("Could not write ") + target.path() + QStringLiteral(": File too large");
    for (const bool job : {false, true}) {
        SCOPED_TRACE(job ? "PreviewInto" : "Export");
        // Both rounds share one interaction, and each expects exactly one message shown, so what
        // the first round left is cleared.
        TestEnvironment::interaction().reset();
        TestFiles::writeFile(target.path(), "old");
        session.SetFormat(QStringLiteral("List"));
        session.SetDocument(ExportFixture::document(list));
        // Only Export needs a held preview; it is made before the limit applies, so the failure
        // can come from the save alone.
        if (!job) {
            ASSERT_EQ(session.Preview().status, Status::Done);
        }
        TestEnvironment::interaction().expectMessage(message);
        ExportSession::Result result;
        {
            // The limit lasts as long as this object, and the inner block ends it before the
            // checks and before the next round writes its "old" file.
            const FileSizeLimit limit(4096);
            result = job ? session.PreviewInto(target) : session.Export(target);
        }
        EXPECT_EQ(result.status, Status::Failed);
        EXPECT_EQ(result.message, message);
        EXPECT_EQ(TestEnvironment::interaction().shown(), QStringList{message});
        EXPECT_EQ(contents(target), QByteArray("old"));
        // Hidden files are listed too, since a temporary file may have a name starting with a dot.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.txt")});
    }
}

TEST_F(ExportSessionTest, AWindowDocumentIsHeldWeakly)
{
    auto owner = std::make_unique<QObject>();
    auto facts = ExportFixture::document(QStringLiteral("One"));
    session.SetFormat(QStringLiteral("List"));
    // The session gets a bare pointer to the facts and follows the life of the owner object
    // instead of sharing ownership.
    session.SetDocument(owner.get(), facts.get());
    EXPECT_EQ(session.document(), facts.get());
    EXPECT_EQ(session.Preview().status, Status::Done);
    owner.reset();
    // The facts themselves are still alive in this test, which shows that the owner's end alone is
    // what makes the session let go.
    EXPECT_EQ(session.document(), nullptr);
    EXPECT_EQ(session.Preview().status, Status::NoDocument);
    EXPECT_TRUE(session.canExport()); // a preview without a document changes nothing
}

TEST_F(ExportSessionTest, ARunOnAWorkerTellsNobodyAndShowsTheTextInItsEncoding)
{
    // A session built without a table uses the program's own formats, among them Subrip.
    ExportSession subrip;
    subrip.SetFormat(QStringLiteral("Subrip"));
    subrip.SetDocument(ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r\u00C9t\u00E9")));
    // None of these encodings writes the accented letters as UTF-8 does, so the bytes must differ
    // from the text in UTF-8 while the text still reads correctly.
    for (const char *encoding : {"UTF-16", "DOS Latin1", "MacRoman"}) {
        subrip.options().setValue(QStringLiteral("textencoding"), QString::fromLatin1(encoding));
        // The snapshot is taken on this thread, before the worker starts, so the run reads a copy
        // and not the open document.
        const std::shared_ptr<const StoredDocumentFacts> snapshot = subrip.TakeSnapshot();
        ASSERT_NE(snapshot, nullptr);
        ExportSession::Result result;
        std::unique_ptr<QThread> worker(QThread::create([&] { result = subrip.RunPreview(snapshot); }));
        worker->start();
        // The wait ends before the result is read, which keeps the two threads from touching it at
        // the same time.
        worker->wait();
        EXPECT_EQ(result.status, Status::Done) << encoding;
        EXPECT_FALSE(result.binary);
        EXPECT_TRUE(result.text.contains(QStringLiteral("\u00C9t\u00E9"))) << encoding;
        EXPECT_NE(result.bytes, result.text.toUtf8()) << encoding;
    }
    EXPECT_FALSE(TestEnvironment::interaction().waitCursor());

    // A failure is the caller's to show.
    session.SetFormat(QStringLiteral("List"));
    session.SetDocument(ExportFixture::document(QStringLiteral("bad")));
    // RunPreview only returns the failure, whereas Preview also shows it; a worker must not open a
    // dialog, so the caller has to look at the result.
    const ExportSession::Result failed = session.RunPreview(session.TakeSnapshot());
    EXPECT_EQ(failed.status, Status::Failed);
    EXPECT_FALSE(failed.message.isEmpty());
    EXPECT_TRUE(TestEnvironment::interaction().shown().isEmpty());
}

} // namespace
