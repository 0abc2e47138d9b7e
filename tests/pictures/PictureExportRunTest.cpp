#include "ChildProcess.h"
#include "DescriptorLimit.h"
#include "ImageOracle.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "pictures/PictureExportRun.h"
#include "pictures/PictureFormat.h"
#include "platform/CancelToken.h"
#include "platform/Files.h"
#include "platform/RecordingProgress.h"
#include "platform/ScriptedClock.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Cancels the run once the given number of titles is finished.
class CancelAfter : public RecordingProgress {
public:
    CancelAfter(CancelToken &token, int finished) : token_(token), finished_(finished) {}
    void report(int value, int maximum, const QString &text) override
    {
        RecordingProgress::report(value, maximum, text);
        if (value == finished_)
            token_.cancel();
    }

private:
    CancelToken &token_;
    int finished_;
};

// Once two titles are finished, makes a folder (not empty) at path.
class FolderInTheWay : public RecordingProgress {
public:
    explicit FolderInTheWay(const QString &path) : path_(path) {}
    void report(int value, int maximum, const QString &text) override
    {
        RecordingProgress::report(value, maximum, text);
        if (value == 2)
            QDir().mkpath(path_ + QStringLiteral("/inside"));
    }

private:
    QString path_;
};

class PictureExportRunTest : public ::testing::Test {
protected:
    PictureExportRun exportRun(const char *format, int threads) const
    {
        PictureExportRun run(*PictureFormat::find(QString::fromLatin1(format)), FileRef(dir.path()),
                             QStringLiteral("ep1_"), QStringLiteral(".tif"), QStringLiteral(".pct"));
        run.setThreadCount(threads);
        return run;
    }
    // Titles numbered from first, named by their numbers unless names are given.
    QList<PictureExportTitle> titles(int first, int count, QStringList names = {}) const
    {
        auto style = std::make_shared<Subtitle>();
        style->width = 96;
        style->height = 48;
        style->size = 20;
        // The text area and position inside the small frame.
        style->left->value = 9;
        style->right->value = 86;
        style->ver->value = 36;
        QList<PictureExportTitle> list;
        for (int i = 0; i < count; ++i) {
            const int number = first + i;
            list.append({number, QStringLiteral("Title %1").arg(number),
                         i < names.size() ? names[i]
                                          : QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')),
                         style});
        }
        return list;
    }
    QStringList written() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    // A text area whose right edge lies left of its left edge: the block
    // pictures cannot be made and the renderer gives up.
    static std::shared_ptr<Subtitle> unrenderable()
    {
        auto broken = std::make_shared<Subtitle>();
        broken->rectform = 3;
        broken->left->value = 600;
        broken->right->value = 100;
        return broken;
    }

    QTemporaryDir dir;
    CancelToken token;
    ScriptedClock clock;
};

TEST_F(PictureExportRunTest, WritesEveryTitleOnAllThreads)
{
    SKIP_WITHOUT("Pillow");
    RecordingProgress progress;
    const PictureExportRun::Result result =
        exportRun("TIFF-RLE", 4).run(titles(3, 3), token, &progress, clock);

    EXPECT_EQ(result.exported, (QList<qint32>{3, 4, 5}));
    EXPECT_TRUE(result.remaining.isEmpty());
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.failedTitle, 0);
    EXPECT_EQ(written(), (QStringList{"ep1_0003.tif", "ep1_0004.tif", "ep1_0005.tif"}));
    const ImageOracle::Decoded decoded = ImageOracle::pillow(dir.filePath("ep1_0004.tif"));
    EXPECT_TRUE(decoded.ok) << decoded.error.toStdString();
    EXPECT_EQ(decoded.format, QStringLiteral("TIFF"));

    QList<int> values;
    for (const RecordingProgress::Report &report : progress.reports()) {
        EXPECT_EQ(report.maximum, 3);
        values.append(report.value);
    }
    EXPECT_EQ(values, (QList<int>{0, 1, 2, 3}));
}

TEST_F(PictureExportRunTest, ProgressCarriesTheTimeLeftOnTheClock)
{
    // The clock moves 10 s per title; reports come after each title.
    class Ticking : public RecordingProgress {
    public:
        explicit Ticking(ScriptedClock &clock) : clock_(clock) {}
        void report(int value, int maximum, const QString &text) override
        {
            RecordingProgress::report(value, maximum, text);
            clock_.advance(10000000);
        }
        ScriptedClock &clock_;
    } progress(clock);
    exportRun("PNG", 1).run(titles(1, 5), token, &progress, clock);
    QStringList texts;
    for (const RecordingProgress::Report &report : progress.reports())
        texts.append(report.text);
    // After title 2: 20 s x 3 left / 3; after title 3: 30 s x 2 / 4; after 4: 40 x 1 / 5;
    // with none left there is nothing to estimate.
    EXPECT_EQ(texts, (QStringList{"", "", "00:00:20", "00:00:15", "00:00:08", ""}));
}

// Four workers finish their first titles together: until all four are in,
// the count says nothing of the rate, and no time left is shown.
TEST_F(PictureExportRunTest, TheTimeLeftWaitsForTheWorkersFirstRound)
{
    RecordingProgress progress;
    exportRun("PNG", 4).run(titles(1, 8), token, &progress, clock);
    const QList<RecordingProgress::Report> reports = progress.reports();
    ASSERT_EQ(reports.size(), 9);
    for (const RecordingProgress::Report &report : reports) {
        if (report.value < 4) {
            EXPECT_TRUE(report.text.isEmpty()) << report.value << " " << report.text.toStdString();
        } else if (report.value < 8) {
            EXPECT_FALSE(report.text.isEmpty()) << report.value;
        }
    }
}

TEST_F(PictureExportRunTest, CancelStopsBetweenTitles)
{
    CancelAfter progress(token, 1);
    const PictureExportRun::Result result =
        exportRun("TIFF", 1).run(titles(1, 4), token, &progress, clock);

    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.exported, (QList<qint32>{1}));
    EXPECT_EQ(result.remaining, (QList<qint32>{2, 3, 4}));
    EXPECT_EQ(written(), (QStringList{"ep1_0001.tif"}));
}

TEST_F(PictureExportRunTest, AFileThatCannotBeMadeCostsItsTitleOnly)
{
    // A folder where title 2's file would go, and a name the folder refuses.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ep1_0002.tif")));
    const PictureExportRun::Result result = exportRun("TIFF", 2).run(
        titles(1, 6, {"0001", "0002", "0003", "sub/dir"}), token, nullptr, clock);

    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.failedTitle, 0);
    EXPECT_EQ(result.exported, (QList<qint32>{1, 3, 5, 6}));
    EXPECT_TRUE(result.remaining.isEmpty());
    ASSERT_EQ(result.failedFiles.size(), 2);
    EXPECT_EQ(result.failedFiles[0].title, 2);
    EXPECT_EQ(result.failedFiles[0].result.file, QStringLiteral("ep1_0002.tif"));
    EXPECT_TRUE(result.failedFiles[0].result.message.startsWith(QStringLiteral("Could not create file ep1_0002.tif\n\n")))
        << result.failedFiles[0].result.message.toStdString();
    EXPECT_EQ(result.failedFiles[1].title, 4);
    EXPECT_EQ(result.failedFiles[1].result.file, QStringLiteral("ep1_sub/dir.tif"));
    EXPECT_EQ(written(), (QStringList{"ep1_0001.tif", "ep1_0003.tif", "ep1_0005.tif", "ep1_0006.tif"}));

    // Told once, at the end: the files and the first one's reason.
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("2 picture files could not be written, so their titles were not exported: "
                       "ep1_0002.tif, ep1_sub/dir.tif.\n\nThe first: ")
        + result.failedFiles[0].result.message);
    result.report();
}

TEST_F(PictureExportRunTest, ManyFilesNotWrittenAreNamedUpToTenAndOneFileByItsOwnMessage)
{
    PictureExportRun::Result result;
    for (int n = 1; n <= 12; ++n)
        result.failedFiles.append({n, PictureResult::failedFile(QStringLiteral("t%1.tif").arg(n), QStringLiteral("why"))});
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("12 picture files could not be written, so their titles were not exported: t1.tif, t2.tif, "
                       "t3.tif, t4.tif, t5.tif, t6.tif, t7.tif, t8.tif, t9.tif, t10.tif and 2 more.\n\nThe first: why"));
    result.report();

    result.failedFiles.resize(1);
    TestEnvironment::interaction().expectMessage(QStringLiteral("why"));
    result.report();
}

TEST_F(PictureExportRunTest, AFolderThatTakesNoFilesStopsTheRun)
{
    PictureExportRun run(*PictureFormat::find(QStringLiteral("TIFF")), FileRef(dir.filePath("gone")),
                         QStringLiteral("ep1_"), QStringLiteral(".tif"), QStringLiteral(".pct"));
    run.setThreadCount(1);
    const PictureExportRun::Result result = run.run(titles(1, 4), token, nullptr, clock);

    EXPECT_EQ(result.failedTitle, 1);
    EXPECT_EQ(result.failure.outcome, PictureResult::Outcome::Failed);
    EXPECT_TRUE(result.failure.message.startsWith(QStringLiteral("Could not create file ep1_0001.tif")))
        << result.failure.message.toStdString();
    EXPECT_TRUE(result.exported.isEmpty());
    EXPECT_TRUE(result.failedFiles.isEmpty());
    EXPECT_EQ(result.remaining, (QList<qint32>{1, 2, 3, 4}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gone")));
}

TEST_F(PictureExportRunTest, ARenderFailureOnAWorkerComesBackAsTheRunsFailure)
{
    QList<PictureExportTitle> list = titles(1, 3);
    list[1].style = unrenderable();
    const PictureExportRun::Result result = exportRun("TIFF", 1).run(list, token, nullptr, clock);
    QCoreApplication::processEvents();

    EXPECT_TRUE(TestEnvironment::interaction().shown().isEmpty()); // nothing shown from a worker
    EXPECT_EQ(result.failedTitle, 2);
    EXPECT_EQ(result.failure.outcome, PictureResult::Outcome::Failed);
    EXPECT_EQ(result.failure.message, QStringLiteral("Error Render. Give more memory"));
    EXPECT_EQ(result.exported, (QList<qint32>{1}));
    EXPECT_EQ(result.remaining, (QList<qint32>{2, 3}));
    // The broken title gets no file.
    EXPECT_EQ(written(), (QStringList{"ep1_0001.tif"}));
}

// Which worker comes to which title first is chance; what a run that stops
// on a failure gives is not: every title before the failing one is exported,
// none after it is tried, and the failing one is named first.
TEST_F(PictureExportRunTest, WhatARunStoppedByAFailureGivesDoesNotDependOnTheWorkersOrder)
{
    QList<PictureExportTitle> list = titles(1, 8);
    for (qsizetype i = 2; i < list.size(); ++i)
        list[i].style = unrenderable();
    for (int round = 0; round < 40; ++round) {
        const PictureExportRun::Result result = exportRun("TIFF", 4).run(list, token, nullptr, clock);
        ASSERT_EQ(result.failedTitle, 3) << "round " << round;
        ASSERT_EQ(result.exported, (QList<qint32>{1, 2})) << "round " << round;
        ASSERT_EQ(result.remaining, (QList<qint32>{3, 4, 5, 6, 7, 8})) << "round " << round;
        ASSERT_EQ(written(), (QStringList{"ep1_0001.tif", "ep1_0002.tif"})) << "round " << round;
    }
}

TEST_F(PictureExportRunTest, APictureNameThatIsANamedPipeIsRefusedAndStaysOne)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("ep1_0001.tif"))).constData(), 0600), 0);
    const PictureExportRun::Result result = exportRun("TIFF", 1).run(titles(1, 1), token, nullptr, clock);
    ASSERT_EQ(result.failedFiles.size(), 1);
    EXPECT_EQ(result.failedFiles[0].title, 1);
    EXPECT_EQ(result.failedFiles[0].result.message, QStringLiteral("Could not create file ep1_0001.tif\n\n"
                                                                   "It is a named pipe (FIFO), not a regular file."));
    struct stat node;
    ASSERT_EQ(lstat(QFile::encodeName(dir.filePath(QStringLiteral("ep1_0001.tif"))).constData(), &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
}

TEST_F(PictureExportRunTest, PicturesReplaceOldFilesAndLeaveNoTemporaries)
{
    SKIP_WITHOUT("Pillow");
    ASSERT_TRUE(Files::save(FileRef(dir.filePath("ep1_0002.png")), QByteArray("old")));
    const PictureExportRun::Result result = exportRun("PNG", 3).run(titles(1, 3), token, nullptr, clock);

    EXPECT_EQ(result.exported, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"ep1_0001.png", "ep1_0002.png", "ep1_0003.png"}));
    const ImageOracle::Decoded decoded = ImageOracle::pillow(dir.filePath("ep1_0002.png"));
    EXPECT_TRUE(decoded.ok) << decoded.error.toStdString();
    EXPECT_EQ(decoded.format, QStringLiteral("PNG"));
}

TEST_F(PictureExportRunTest, APictureThatCannotReplaceItsFileAtTheEndIsAFileNotWritten)
{
    // Once title 2 is written aside, a folder takes its file's name.
    FolderInTheWay progress(dir.filePath("ep1_0002.tif"));
    const PictureExportRun::Result result = exportRun("TIFF", 1).run(titles(1, 3), token, &progress, clock);

    EXPECT_EQ(result.failedTitle, 0);
    ASSERT_EQ(result.failedFiles.size(), 1);
    EXPECT_EQ(result.failedFiles[0].title, 2);
    EXPECT_EQ(result.failedFiles[0].result.file, QStringLiteral("ep1_0002.tif"));
    EXPECT_TRUE(result.failedFiles[0].result.message.startsWith(QStringLiteral("Could not write file ep1_0002.tif\n\n")))
        << result.failedFiles[0].result.message.toStdString();
    EXPECT_EQ(result.exported, (QList<qint32>{1, 3}));
    EXPECT_TRUE(result.remaining.isEmpty());
    EXPECT_EQ(written(), (QStringList{"ep1_0001.tif", "ep1_0003.tif"}));
}

// A title made with New Title is named by its number, which a later
// title's "/file" may give too: the file holds the last of them, on any
// number of workers, and the titles whose picture it replaced are named.
TEST_F(PictureExportRunTest, TitlesWritingTheSameFileAreNamedAndTheLastOneIsKept)
{
    SKIP_WITHOUT("Pillow");
    struct Case {
        const char *format;
        QStringList names;
        QList<qint32> exported;
        QList<PictureExportRun::ReplacedFile> replaced;
        QStringList files;
    };
    const Case cases[] = {
        {"TIFF", {"0001", "0002", "0003", "0002"}, {1, 3, 4}, {{2, 4, "ep1_0002.tif"}},
         {"ep1_0001.tif", "ep1_0002.tif", "ep1_0003.tif"}},
        {"TIFF", {"a", "a", "a"}, {3}, {{1, 3, "ep1_a.tif"}, {2, 3, "ep1_a.tif"}}, {"ep1_a.tif"}},
        // A title's mask file is another title's picture.
        {"PICT", {"0002", "0002mask"}, {2}, {{1, 2, "ep1_0002mask.pct"}},
         {"ep1_0002mask.pct", "ep1_0002maskmask.pct"}},
    };
    for (const Case &c : cases) {
        for (const int threads : {1, 4}) {
            SCOPED_TRACE(c.names.join(',').toStdString() + " on " + std::to_string(threads));
            for (const QString &name : written())
                ASSERT_TRUE(QFile::remove(dir.filePath(name)));
            const PictureExportRun::Result result =
                exportRun(c.format, threads).run(titles(1, int(c.names.size()), c.names), token, nullptr, clock);
            EXPECT_EQ(result.exported, c.exported);
            ASSERT_EQ(result.replaced.size(), c.replaced.size());
            for (qsizetype i = 0; i < c.replaced.size(); ++i) {
                EXPECT_EQ(result.replaced[i].title, c.replaced[i].title);
                EXPECT_EQ(result.replaced[i].by, c.replaced[i].by);
                EXPECT_EQ(result.replaced[i].file, c.replaced[i].file);
            }
            EXPECT_TRUE(result.failedFiles.isEmpty());
            EXPECT_TRUE(result.remaining.isEmpty());
            EXPECT_EQ(written(), c.files);
        }
    }

    // The shared file holds the last title's picture, as a reader sees it.
    ASSERT_EQ(exportRun("TIFF", 4).run(titles(1, 3, {"a", "a", "a"}), token, nullptr, clock).exported,
              (QList<qint32>{3}));
    QTemporaryDir alone;
    PictureExportRun last(*PictureFormat::find(QStringLiteral("TIFF")), FileRef(alone.path()), QStringLiteral("ep1_"),
                          QStringLiteral(".tif"), QStringLiteral(".pct"));
    ASSERT_EQ(last.run(titles(3, 1, {"a"}), token, nullptr, clock).exported, (QList<qint32>{3}));
    const ImageOracle::Decoded shared = ImageOracle::pillow(dir.filePath("ep1_a.tif"));
    ASSERT_TRUE(shared.ok) << shared.error.toStdString();
    EXPECT_EQ(shared.rgba, ImageOracle::pillow(alone.filePath("ep1_a.tif")).rgba);
    exportRun("TIFF", 2).run(titles(1, 2, {"a", "b"}), token, nullptr, clock);
    EXPECT_NE(ImageOracle::pillow(dir.filePath("ep1_a.tif")).rgba, shared.rgba) << "title 1 differs from title 3";

    TestEnvironment::interaction().expectMessage(
        QStringLiteral("These titles were not exported: a later title of the export writes the same picture file, "
                       "and its picture replaced theirs: title 2 by title 4 (ep1_0002.tif), title 5 by title 6 "
                       "(ep1_0005.tif)."));
    PictureExportRun::Result named;
    named.replaced = {{2, 4, "ep1_0002.tif"}, {5, 6, "ep1_0005.tif"}};
    named.report();
    EXPECT_EQ(named.firstReason(),
              QStringLiteral("These titles were not exported: a later title of the export writes the same picture "
                             "file, and its picture replaced theirs: title 2 by title 4 (ep1_0002.tif)."));
}

// The earlier title of a file is told as replaced only when the later one's
// picture is in the file at the end; else it is told as what became of it.
TEST_F(PictureExportRunTest, ATitleIsReplacedOnlyByALaterTitleWhoseFileIsInPlace)
{
    struct Case {
        const char *what;
        QStringList names;
        int unrenderable;   // the title that cannot render; 0 for none
        const char *folder; // a folder where a file would go
        QList<qint32> exported;
        QList<qint32> remaining;
        QList<qint32> failed; // the titles told as files not written
        QStringList files;
    };
    const Case cases[] = {
        {"the later title's render fails", {"a", "b", "a"}, 3, nullptr, {2}, {3, 1}, {}, {"ep1_b.tif"}},
        {"the later title's file cannot be made", {"a", "b", "a"}, 0, "ep1_a.tif", {2}, {}, {1, 3}, {"ep1_b.tif"}},
        {"three titles of one file, the last fails", {"a", "a", "a"}, 3, nullptr, {}, {3, 1, 2}, {}, {}},
    };
    for (const Case &c : cases) {
        for (const int threads : {1, 4}) {
            SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(threads));
            QDir(dir.path()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(dir.path()));
            if (c.folder) {
                ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(c.folder)));
            }
            QList<PictureExportTitle> list = titles(1, int(c.names.size()), c.names);
            if (c.unrenderable)
                list[c.unrenderable - 1].style = unrenderable();
            const PictureExportRun::Result result = exportRun("TIFF", threads).run(list, token, nullptr, clock);
            EXPECT_EQ(result.exported, c.exported);
            EXPECT_EQ(result.remaining, c.remaining);
            EXPECT_TRUE(result.replaced.isEmpty());
            QList<qint32> failed;
            for (const PictureExportRun::FailedFile &file : result.failedFiles) {
                failed.append(file.title);
                EXPECT_EQ(file.result.file, QStringLiteral("ep1_a.tif"));
                EXPECT_TRUE(file.result.message.startsWith(QStringLiteral("Could not create file ep1_a.tif\n\n")))
                    << file.result.message.toStdString();
            }
            EXPECT_EQ(failed, c.failed);
            EXPECT_EQ(written(), c.files);
        }
    }
}

// Replaced at the end, when the pictures take their files' places: a later
// title whose file cannot take it leaves the earlier one's title not written.
TEST_F(PictureExportRunTest, ALaterTitleWhoseFileCannotTakeItsPlaceReplacesNoTitle)
{
    // Once title 2 is written aside, a folder takes the place of its file.
    FolderInTheWay progress(dir.filePath("ep1_a.tif"));
    const PictureExportRun::Result result =
        exportRun("TIFF", 1).run(titles(1, 2, {"a", "a"}), token, &progress, clock);

    EXPECT_TRUE(result.exported.isEmpty());
    EXPECT_TRUE(result.replaced.isEmpty());
    ASSERT_EQ(result.failedFiles.size(), 2);
    EXPECT_EQ(result.failedFiles[0].title, 1);
    EXPECT_EQ(result.failedFiles[1].title, 2);
    for (const PictureExportRun::FailedFile &file : result.failedFiles)
        EXPECT_TRUE(file.result.message.startsWith(QStringLiteral("Could not write file ep1_a.tif\n\n")))
            << file.result.message.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath("ep1_a.tif")).isDir());
}

TEST_F(PictureExportRunTest, ACancelBeforeTheLaterTitleOfAFileLeavesTheEarlierOneNotWritten)
{
    CancelAfter progress(token, 1);
    const PictureExportRun::Result result =
        exportRun("TIFF", 1).run(titles(1, 3, {"a", "b", "a"}), token, &progress, clock);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.exported.isEmpty());
    EXPECT_TRUE(result.replaced.isEmpty());
    EXPECT_EQ(result.remaining, (QList<qint32>{1, 2, 3}));
    EXPECT_TRUE(written().isEmpty());
}

// Each worker holds a descriptor, and so does each picture until the end:
// with fewer to spare than workers asked for, the run starts fewer and
// still writes every picture.
TEST_F(PictureExportRunTest, WithFewDescriptorsToSpareEveryPictureIsWritten)
{
    constexpr int count = 60;
    PictureExportRun::Result result;
    {
        const DescriptorLimit few(12);
        ASSERT_TRUE(few.set());
        result = exportRun("TIFF", 16).run(titles(1, count), token, nullptr, clock);
    }
    EXPECT_EQ(result.exported.size(), count) << result.firstReason().toStdString();
    EXPECT_EQ(written().size(), count);
}

// A process with only a few descriptors to open: each thread's event loop
// takes one (two where the wakeup is a pipe) as the thread starts, and a
// thread that finds none ends the process. Whatever the limit, the export
// writes every picture, or none and says why; the old file stays then.
TEST(PictureExportUnderALimit, EveryPictureIsWrittenOrTheRunSaysWhyAndNothingAborts)
{
    struct Case {
        const char *format;
        rlim_t limit; // descriptors the process may hold, as `ulimit -n` sets it
        int threads;
        bool written; // whether every picture must be written at this limit; else either outcome
    };
    const Case cases[] = {
        {"PICT", 6, 4, false}, {"PICT", 7, 4, false}, {"PICT", 9, 4, false}, {"PICT", 14, 4, false},
        {"PICT", 40, 16, true}, {"PNG", 6, 4, false}, {"PNG", 14, 4, false}, {"TIFF", 40, 16, true},
        // Many workers under a low limit: the run starts no more threads than the limit leaves room for.
        {"TIFF", 12, 16, false}, {"TIFF", 20, 16, false}, {"PICT", 16, 16, false}, {"PNG", 24, 16, false},
    };
    constexpr int titles = 12;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " at " + std::to_string(c.limit));
        const QTemporaryDir dir;
        const QString extension = QString::fromLatin1(c.format) == QStringLiteral("PICT") ? QStringLiteral(".pct")
                                  : QString::fromLatin1(c.format) == QStringLiteral("PNG") ? QStringLiteral(".png")
                                                                                            : QStringLiteral(".tif");
        const QString old = dir.filePath(QStringLiteral("t0001") + extension);
        ASSERT_TRUE(Files::save(FileRef(old), QByteArray("old")));
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray count = QByteArray::number(titles), threads = QByteArray::number(c.threads);
        const LimitedChildSanitizer sanitizer;
        const ChildProcess child = ChildProcess::run([&](int out) {
            // What it says on standard output comes back; its warnings go
            // where the test's go.
            dup2(out, STDOUT_FILENO);
            close_range(3, ~0U, 0);
            rlimit limit{};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = c.limit;
            setrlimit(RLIMIT_NOFILE, &limit);
            execl(CORANTINE_EXPORT_CHILD, CORANTINE_EXPORT_CHILD, folder.constData(), c.format, count.constData(),
                  threads.constData(), static_cast<char *>(nullptr));
        });
        const std::string output = child.output.toStdString();
        ASSERT_TRUE(WIFEXITED(child.status)) << "ended by signal " << WTERMSIG(child.status) << ": " << output;
        const QStringList pictures = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (WEXITSTATUS(child.status) == 0) {
            EXPECT_EQ(output, "written 12\n");
            EXPECT_EQ(pictures.size(), c.format == std::string("PICT") ? 2 * titles : titles);
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_NE(file.readAll(), QByteArray("old"));
            continue;
        }
        EXPECT_FALSE(c.written) << output;
        ASSERT_EQ(WEXITSTATUS(child.status), 1) << output;
        EXPECT_TRUE(child.output.startsWith("The pictures were not exported: the program may open only ")) << output;
        EXPECT_EQ(pictures, QStringList{QStringLiteral("t0001") + extension});
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("old"));
    }
}

TEST_F(PictureExportRunTest, NoTitlesWriteNothing)
{
    const PictureExportRun::Result result =
        exportRun("TIFF", 2).run({}, token, nullptr, clock);
    EXPECT_TRUE(result.exported.isEmpty());
    EXPECT_TRUE(written().isEmpty());
}

} // namespace
