#include "platform/SaveBatch.h"

#include "ChildProcess.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using TestFiles::writing;

class SaveBatchTest : public ::testing::Test {
protected:
    FileRef file(const QString &name) const { return FileRef(dir.filePath(name)); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
};

TEST_F(SaveBatchTest, TargetsAreReplacedOnlyAtTheCommit)
{
    ASSERT_TRUE(Files::save(file("a.png"), QByteArray("old")));
    SaveBatch batch;
    EXPECT_TRUE(batch.save(file("a.png"), writing("new")));
    EXPECT_TRUE(batch.save(file("b.png"), writing("bee")));
    EXPECT_EQ(TestFiles::readAll(dir.filePath("a.png")), "old");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("b.png")));

    EXPECT_TRUE(batch.commit().isEmpty());
    EXPECT_EQ(TestFiles::readAll(dir.filePath("a.png")), "new");
    EXPECT_EQ(TestFiles::readAll(dir.filePath("b.png")), "bee");
    EXPECT_EQ(entries(), (QStringList{"a.png", "b.png"})) << "no temporary file stays";
    EXPECT_TRUE(batch.commit().isEmpty()) << "a second commit has nothing to do";
}

TEST_F(SaveBatchTest, WhatIsNotCommittedLeavesTheFolderAsItWas)
{
    ASSERT_TRUE(Files::save(file("a.png"), QByteArray("old")));
    {
        SaveBatch batch;
        EXPECT_TRUE(batch.save(file("a.png"), writing("new")));
        EXPECT_TRUE(batch.save(file("b.png"), writing("bee")));
    }
    EXPECT_EQ(entries(), QStringList{"a.png"});
    EXPECT_EQ(TestFiles::readAll(dir.filePath("a.png")), "old");
}

TEST_F(SaveBatchTest, ADeclinedWriteSavesNothing)
{
    ASSERT_TRUE(Files::save(file("a.png"), QByteArray("old")));
    SaveBatch batch;
    const Files::SaveResult declined = batch.save(file("a.png"), [](QIODevice &out) {
        out.write("partial");
        return false;
    });
    EXPECT_FALSE(declined.ok);
    EXPECT_EQ(declined.error, QStringLiteral("Writing was stopped"));
    EXPECT_TRUE(batch.commit().isEmpty());
    EXPECT_EQ(entries(), QStringList{"a.png"});
    EXPECT_EQ(TestFiles::readAll(dir.filePath("a.png")), "old");
}

// What an atomic save of one file refuses, the batch refuses when saving.
TEST_F(SaveBatchTest, RefusesWhatASaveOfOneFileRefuses)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(Files::save(file("locked.png"), QByteArray("old")));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("locked.png"), QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::link(dir.filePath("loop.png"), dir.filePath("loop.png")));
    const FileRef refused[] = {FileRef(), file("folder"), file("missing/a.png"), file("loop.png")};
    SaveBatch batch;
    for (const FileRef &target : refused) {
        EXPECT_FALSE(Files::save(target, QByteArray("x"))) << target.path().toStdString();
        const Files::SaveResult result = batch.save(target, writing("x"));
        EXPECT_FALSE(result.ok) << target.path().toStdString();
        EXPECT_FALSE(result.error.isEmpty());
    }
    // The superuser may write a read-only file: then both accept it.
    EXPECT_EQ(bool(batch.save(file("locked.png"), writing("new"))),
              bool(Files::save(file("locked.png"), QByteArray("new"))));
    batch.commit();
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("loop.png")).isSymLink());
    QFile::setPermissions(dir.filePath("locked.png"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(SaveBatchTest, PermissionsAreThoseOfASaveOfOneFile)
{
    // A new file as the system makes one; a replaced file keeps its own.
    ASSERT_TRUE(Files::save(file("single.png"), QByteArray("x")));
    ASSERT_TRUE(Files::save(file("kept.png"), QByteArray("old")));
    const QFileDevice::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("kept.png"), own));
    SaveBatch batch;
    ASSERT_TRUE(batch.save(file("new.png"), writing("x")));
    ASSERT_TRUE(batch.save(file("kept.png"), writing("new")));
    ASSERT_TRUE(batch.commit().isEmpty());
    EXPECT_EQ(QFileInfo(dir.filePath("new.png")).permissions(), QFileInfo(dir.filePath("single.png")).permissions());
    EXPECT_EQ(QFileInfo(dir.filePath("kept.png")).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), own);
}

TEST_F(SaveBatchTest, ATargetThatCannotBeReplacedAtTheCommitIsReported)
{
    SaveBatch batch;
    ASSERT_TRUE(batch.save(file("a.png"), writing("a")));
    ASSERT_TRUE(batch.save(file("b.png"), writing("b")));
    // A folder took the name in the meantime.
    ASSERT_TRUE(QDir(dir.path()).mkpath("a.png/inside"));
    const QList<SaveBatch::Failure> failures = batch.commit();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].file, file("a.png"));
    EXPECT_FALSE(failures[0].error.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath("a.png")).isDir());
    EXPECT_EQ(TestFiles::readAll(dir.filePath("b.png")), "b");
    EXPECT_EQ(entries(), (QStringList{"a.png", "b.png"})) << "the refused file's temporary is gone";
}

TEST_F(SaveBatchTest, SavesFromSeveralThreadsAllCommit)
{
    SaveBatch batch;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                const QString name = QStringLiteral("%1-%2.png").arg(t).arg(i);
                batch.save(file(name), writing(name.toUtf8()));
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_TRUE(batch.commit().isEmpty());
    EXPECT_EQ(entries().size(), 100);
    for (const QString &name : entries())
        EXPECT_EQ(TestFiles::readAll(dir.filePath(name)), name.toUtf8());
}

// A batch keeps its files open until it commits; one of more files than
// the process can spare descriptors for commits as it goes instead of
// running out of them.
TEST_F(SaveBatchTest, ABatchOfMoreFilesThanTheProcessMayOpenSavesThemAll)
{
    constexpr int files = 200;
    const ChildProcess child = ChildProcess::run([&](int) {
        const rlimit few{128, 128};
        bool saved = ::setrlimit(RLIMIT_NOFILE, &few) == 0;
        SaveBatch batch;
        for (int i = 0; i < files; ++i)
            saved = batch.save(file(QStringLiteral("%1.png").arg(i, 4, 10, QLatin1Char('0'))), writing(QByteArray::number(i)))
                    && saved;
        _exit(saved && batch.commit().isEmpty() ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(child.status));
    EXPECT_EQ(WEXITSTATUS(child.status), 0);
    const QStringList saved = entries();
    ASSERT_EQ(saved.size(), files) << "no temporary file stays";
    for (int i = 0; i < files; ++i)
        EXPECT_EQ(TestFiles::readAll(dir.filePath(saved[i])), QByteArray::number(i));
}

// Whatever else the process holds open when the batch is made, or opens
// while it saves, the batch leaves descriptors to it and commits early
// rather than running out.
TEST_F(SaveBatchTest, ABatchLeavesTheRestOfTheProcessItsDescriptors)
{
    constexpr int files = 120;
    const struct {
        const char *name;
        int before; // descriptors the process holds besides, opened before the batch is made
        int after;  // and opened once it is made
        int reserved; // of those, how many the batch was told of
        bool roomLeft; // whether the batch leaves the process a descriptor to open
    } cases[] = {
        {"held before", 40, 0, 0, true},
        {"opened meanwhile", 0, 52, 0, false},
        {"opened meanwhile as told", 0, 52, 52, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const ChildProcess child = ChildProcess::run([&](int) {
            const rlimit few{64, 64};
            if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
                _exit(2);
            for (int i = 0; i < c.before; ++i)
                ::dup(0);
            SaveBatch batch(c.reserved);
            for (int i = 0; i < c.after; ++i)
                ::dup(0);
            bool saved = true;
            for (int i = 0; i < files; ++i)
                saved = batch.save(FileRef(QStringLiteral("%1/%2.png").arg(folder).arg(i, 4, 10, QLatin1Char('0'))),
                                   writing(QByteArray::number(i)))
                        && saved;
            const bool room = ::dup(0) >= 0 || !c.roomLeft;
            _exit(saved && room && batch.commit().isEmpty() ? 0 : 1);
        });
        ASSERT_TRUE(WIFEXITED(child.status));
        EXPECT_EQ(WEXITSTATUS(child.status), 0);
        const QStringList saved = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        ASSERT_EQ(saved.size(), files) << "no temporary file stays";
        for (int i = 0; i < files; ++i)
            EXPECT_EQ(TestFiles::readAll(folder + u'/' + saved[i]), QByteArray::number(i));
    }
}

// A descriptor numbered at the limit or above (a parent's, handed down
// before the limit was lowered) takes none of the numbers a new one may get:
// the spare descriptors are as many as the process can open.
TEST_F(SaveBatchTest, TheSpareDescriptorsAreAsManyAsCanBeOpened)
{
    for (const bool highOne : {false, true}) {
        SCOPED_TRACE(highOne ? "with one above the limit" : "all below the limit");
        const ChildProcess child = ChildProcess::run([&](int) {
            if (highOne && ::fcntl(0, F_DUPFD_CLOEXEC, 900) < 900)
                _exit(2);
            int lowest = ::dup(0); // the lowest number free
            ::close(lowest);
            const rlimit few{rlim_t(lowest + 8), 1024};
            if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
                _exit(2);
            const int spare = SaveBatch::spareDescriptors();
            int opened = 0;
            while (::dup(0) >= 0)
                ++opened;
            _exit(spare == opened && opened > 0 ? 0 : 1);
        });
        ASSERT_TRUE(WIFEXITED(child.status));
        EXPECT_EQ(WEXITSTATUS(child.status), 0);
    }
}

// The files of a part go into the batch together at the part's commit: the
// batch's commits before replace none of them, one dropped replaces nothing.
TEST_F(SaveBatchTest, APartsFilesGoIntoTheBatchTogetherAtItsCommit)
{
    ASSERT_TRUE(Files::save(file("a.pct"), QByteArray("old a")));
    SaveBatch batch;
    {
        SaveBatch dropped(batch);
        ASSERT_TRUE(dropped.save(file("a.pct"), writing("dropped")));
    }
    SaveBatch part(batch);
    ASSERT_TRUE(part.save(file("a.pct"), writing("new a")));
    ASSERT_TRUE(part.save(file("amask.pct"), writing("new mask")));
    ASSERT_TRUE(batch.save(file("b.pct"), writing("b")));
    EXPECT_TRUE(batch.commit().isEmpty());
    EXPECT_EQ(TestFiles::readAll(dir.filePath("a.pct")), "old a");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("amask.pct")));
    EXPECT_EQ(TestFiles::readAll(dir.filePath("b.pct")), "b");

    EXPECT_TRUE(part.commit().isEmpty()) << "the whole tells";
    EXPECT_EQ(TestFiles::readAll(dir.filePath("a.pct")), "old a");
    EXPECT_TRUE(batch.commit().isEmpty());
    EXPECT_EQ(TestFiles::readAll(dir.filePath("a.pct")), "new a");
    EXPECT_EQ(TestFiles::readAll(dir.filePath("amask.pct")), "new mask");
    EXPECT_EQ(entries(), (QStringList{"a.pct", "amask.pct", "b.pct"})) << "no temporary file stays";
}

// A folder in the way of one file of a part keeps the other's old file too,
// whichever of them it is.
TEST_F(SaveBatchTest, FilesSavedTogetherAreReplacedTogetherOrNotAtAll)
{
    for (const char *blocked : {"a.pct", "amask.pct"}) {
        SCOPED_TRACE(blocked);
        QTemporaryDir folder;
        const auto at = [&](const char *name) { return FileRef(folder.filePath(QString::fromLatin1(name))); };
        ASSERT_TRUE(Files::save(at("a.pct"), QByteArray("old a")));
        ASSERT_TRUE(Files::save(at("amask.pct"), QByteArray("old mask")));
        SaveBatch whole;
        SaveBatch part(whole);
        ASSERT_TRUE(part.save(at("a.pct"), writing("new a")));
        ASSERT_TRUE(part.save(at("amask.pct"), writing("new mask")));
        ASSERT_TRUE(whole.save(at("b.pct"), writing("b")));
        ASSERT_TRUE(QFile::remove(at(blocked).path()));
        ASSERT_TRUE(QDir().mkpath(at(blocked).path() + QStringLiteral("/inside")));
        EXPECT_TRUE(part.commit().isEmpty());
        const QList<SaveBatch::Failure> failures = whole.commit();
        ASSERT_EQ(failures.size(), 2);
        EXPECT_EQ(failures[0].file, at("a.pct"));
        EXPECT_EQ(failures[1].file, at("amask.pct"));
        const bool colourBlocked = QByteArray(blocked) == "a.pct";
        EXPECT_EQ(failures[colourBlocked ? 0 : 1].error, Files::systemReason(EISDIR));
        EXPECT_EQ(failures[colourBlocked ? 1 : 0].error, QStringLiteral("it belongs with ") + QString::fromLatin1(blocked)
                                                             + QStringLiteral(", which could not be replaced"));
        EXPECT_EQ(TestFiles::readAll(at(colourBlocked ? "amask.pct" : "a.pct").path()), colourBlocked ? "old mask" : "old a");
        EXPECT_TRUE(QFileInfo(at(blocked).path()).isDir());
        EXPECT_EQ(TestFiles::readAll(at("b.pct").path()), "b") << "a file saved on its own is not held back";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3)
            << "no temporary file stays";
    }
}

// A batch holds up to 512 files open; the descriptor table is grown for them
// when the batch is made, not step by step under its workers' saves.
TEST_F(SaveBatchTest, ABatchGrowsTheDescriptorTableForTheFilesItMayHold)
{
    rlimit hard {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &hard), 0);
    if (hard.rlim_max < 4096)
        GTEST_SKIP() << "the hard open-file limit is " << hard.rlim_max
                     << ": a batch cannot hold 512 files open with room for the rest below 4096";
    const ChildProcess child = ChildProcess::run([&](int) {
        const rlimit many{4096, 4096};
        if (::setrlimit(RLIMIT_NOFILE, &many) != 0)
            _exit(2);
        SaveBatch batch;
        const QByteArray status = TestFiles::readAll(QStringLiteral("/proc/self/status"));
        const qsizetype at = status.indexOf("FDSize:");
        const int size = at < 0 ? 0 : status.mid(at + 7, status.indexOf('\n', at) - at - 7).trimmed().toInt();
        _exit(size >= 1024 ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(child.status));
    EXPECT_EQ(WEXITSTATUS(child.status), 0);
}

} // namespace
