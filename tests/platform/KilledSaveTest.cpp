#include "platform/Files.h"
#include "platform/SaveBatch.h"

#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The two ways a file is saved: alone, and in a batch committed at once.
struct Saver {
    const char *name;
    std::function<bool(const FileRef &, const std::function<bool(QIODevice &)> &)> save;
};

const Saver savers[] = {
    {"Files::save", [](const FileRef &file, const std::function<bool(QIODevice &)> &writer) {
         return Files::save(file, writer).ok;
     }},
    {"SaveBatch", [](const FileRef &file, const std::function<bool(QIODevice &)> &writer) {
         SaveBatch batch;
         return batch.save(file, writer).ok && batch.commit().isEmpty();
     }},
};

std::function<bool(QIODevice &)> writing(const QByteArray &bytes)
{
    return [bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); };
}

// A save killed in the midst of its work leaves, beside the old file, only a
// hidden file that says what it is.
TEST(KilledSave, LeavesOnlyAFileThatSaysWhatItIsAndTheOldFile)
{
    const QRegularExpression leftover(QStringLiteral("^\\.film\\.srt\\.corantine-save-[A-Za-z0-9]{6}$"));
    for (const Saver &saver : savers) {
        QTemporaryDir dir;
        const FileRef file(dir.filePath(QStringLiteral("film.srt")));
        put(file.path(), "old");
        const ChildProcess child = ChildProcess::run([&](int) {
            saver.save(file, [](QIODevice &out) {
                out.write(QByteArray(100000, 'n'));
                ::raise(SIGKILL);
                return true;
            });
            _exit(0);
        });
        ASSERT_TRUE(WIFSIGNALED(child.status)) << saver.name;
        EXPECT_EQ(contentsOf(file.path()), "old") << saver.name;
        const QStringList left = entries(dir);
        for (const QString &name : left)
            EXPECT_TRUE(name == QStringLiteral("film.srt") || leftover.match(name).hasMatch())
                << saver.name << ": " << name.toStdString();

        // The next save of the file removes what the killed one left.
        EXPECT_TRUE(saver.save(file, writing("new"))) << saver.name;
        EXPECT_EQ(entries(dir), QStringList{"film.srt"}) << saver.name;
        EXPECT_EQ(contentsOf(file.path()), "new") << saver.name;
    }
}

// Only a regular file of the user's, of exactly the form a save gives its
// file and held by no save that still runs, is taken for a leftover.
TEST(KilledSave, TheNextSaveRemovesOnlyWhatAKilledSaveOfThatFileLeft)
{
    for (const Saver &saver : savers) {
        QTemporaryDir dir;
        const auto path = [&dir](const char *name) { return dir.filePath(QString::fromUtf8(name)); };
        put(path("film.srt"), "old");
        put(path(".film.srt.corantine-save-Ab12Cd"), "left by a killed save");
        put(path(".film.srt.corantine-save-x9Y8z7"), "left by another");
        const QStringList foreign = {
            "film.srt.Ab12Cd",                       // a name of the same length
            ".film.srt.corantine-save-Ab12C",        // one letter short
            ".film.srt.corantine-save-Ab12Cde",      // one letter more
            ".film.srt.corantine-save-Ab12Cd.bak",   // a copy of one
            ".film.srt.corantine-save-Ab_2Cd",       // a character a save never uses
            "film.srt.corantine-save-Ab12Cd",        // not hidden
            ".film.srt.corantine-save-Ab12Cd~",      // an editor's backup
            ".film.srt.corantine-save-locked",       // held by a save that runs
        };
        for (const QString &name : foreign)
            put(dir.filePath(name), "someone's");
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".film.srt.corantine-save-Folder")));
        ASSERT_TRUE(QFile::link(path("film.srt"), path(".film.srt.corantine-save-LinkTo")));
        // Held as a save holds its file while it writes.
        const int held = ::open(QFile::encodeName(path(".film.srt.corantine-save-locked")).constData(), O_RDONLY);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);

        ASSERT_TRUE(saver.save(FileRef(path("film.srt")), writing("new"))) << saver.name;

        QStringList expected = foreign;
        expected << "film.srt" << ".film.srt.corantine-save-Folder" << ".film.srt.corantine-save-LinkTo";
        expected.sort();
        QStringList found = entries(dir);
        found.sort();
        EXPECT_EQ(found, expected) << saver.name;
        for (const QString &name : foreign)
            EXPECT_EQ(contentsOf(dir.filePath(name)), "someone's") << saver.name << ": " << name.toStdString();
        EXPECT_EQ(contentsOf(path("film.srt")), "new") << saver.name;
        ::close(held);
    }
}

// What a save leaves is the file's own: a save of another file in the
// folder leaves it alone.
TEST(KilledSave, ASaveOfAnotherFileLeavesTheLeftoverOfThisOne)
{
    QTemporaryDir dir;
    put(dir.filePath(QStringLiteral(".film.srt.corantine-save-Ab12Cd")), "left");
    ASSERT_TRUE(Files::save(FileRef(dir.filePath(QStringLiteral("other.srt"))), QByteArray("x")));
    EXPECT_EQ(entries(dir), (QStringList{".film.srt.corantine-save-Ab12Cd", "other.srt"}));
}

// A batch's file is never taken for a leftover by another save of the same
// file, by whatever path the folder is reached: a batch writing one name
// twice, with saves of that name between, replaces it with the last.
TEST(KilledSave, ABatchSavingOneFileTwiceCommitsBoth)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QFile::link(dir.path(), link));
    const FileRef file(dir.filePath(QStringLiteral("0001.tif")));
    SaveBatch batch;
    ASSERT_TRUE(batch.save(file, writing("first")));
    // Each removes what killed saves left: of 0001.tif, or of the folder.
    for (const Saver &saver : savers)
        for (const QString &folder : {dir.path(), link})
            EXPECT_TRUE(saver.save(FileRef(folder + QStringLiteral("/0001.tif")), writing("between")))
                << saver.name << " in " << folder.toStdString();
    ASSERT_TRUE(batch.save(file, writing("second")));
    EXPECT_TRUE(Files::save(FileRef(dir.filePath(QStringLiteral("other.tif"))), QByteArray("x")));
    EXPECT_TRUE(batch.commit().isEmpty());
    EXPECT_EQ(contentsOf(file.path()), "second");
    EXPECT_EQ(entries(dir), (QStringList{"0001.tif", "other.tif"}));
}

// Another process saving into the folder, by its path or through a link to
// it, leaves a batch's files alone until the batch commits them.
TEST(KilledSave, AnotherProcessLeavesABatchsFilesAlone)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QFile::link(dir.path(), link));
    const QStringList names = {"0001.tif", "0002.tif", "0003.tif"};
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // Made before the batch saves anything, so it shares nothing of it.
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::close(go[1]);
        char told = 0;
        bool saved = ::read(go[0], &told, 1) == 1;
        for (const Saver &saver : savers)
            for (const QString &folder : {dir.path(), link})
                saved = saver.save(FileRef(folder + QStringLiteral("/0002.tif")), writing("other's")) && saved;
        _exit(saved ? 0 : 1);
    }
    ::close(go[0]);
    SaveBatch batch;
    for (const QString &name : names)
        EXPECT_TRUE(batch.save(FileRef(dir.filePath(name)), writing(name.toUtf8())));
    EXPECT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    int status = -1;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process's saves failed";

    EXPECT_TRUE(batch.commit().isEmpty());
    EXPECT_EQ(entries(dir), names);
    for (const QString &name : names)
        EXPECT_EQ(contentsOf(dir.filePath(name)), name.toUtf8());
}

// A writer that throws leaves neither a file nor a descriptor behind.
TEST(KilledSave, AWriterThatThrowsLeavesNothing)
{
    for (const Saver &saver : savers) {
        QTemporaryDir dir;
        const FileRef file(dir.filePath(QStringLiteral("film.srt")));
        put(file.path(), "old");
        EXPECT_THROW(saver.save(file, [](QIODevice &out) -> bool {
            out.write(QByteArray(100000, 'n'));
            throw std::bad_alloc();
        }), std::bad_alloc) << saver.name;
        EXPECT_EQ(entries(dir), QStringList{"film.srt"}) << saver.name;
        EXPECT_EQ(contentsOf(file.path()), "old") << saver.name;
        // No descriptor of the process leads into the folder.
        const QByteArray folder = QFile::encodeName(dir.path()) + '/';
        for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char target[4096];
            const ssize_t length = ::readlink(QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd).constData(),
                                              target, sizeof target);
            const QByteArray opened(target, length > 0 ? length : 0);
            EXPECT_FALSE(opened.startsWith(folder)) << saver.name << " holds " << opened.constData();
        }
    }
}

// A name as long as a folder takes still gets a save's file beside it, whose
// leftover the next save of that name finds; a name alike in all the bytes
// that fit in the form has leftovers of its own.
TEST(KilledSave, LongNamesHaveLeftoversOfTheirOwn)
{
    QTemporaryDir dir;
    // 232 bytes, the longest name the form holds whole: as saves always left it.
    const QString longest = QString(116, QChar(0xE9));
    put(dir.filePath(longest), "old");
    put(dir.filePath(QStringLiteral(".") + longest + QStringLiteral(".corantine-save-Ab12Cd")), "left");
    ASSERT_TRUE(Files::save(FileRef(dir.filePath(longest)), QByteArray("new")));
    EXPECT_EQ(entries(dir), QStringList{longest});

    const FileRef one(dir.filePath(longest + QStringLiteral(".srt")));
    const FileRef another(dir.filePath(longest + QStringLiteral(".ass")));
    const ChildProcess child = ChildProcess::run([&](int) {
        Files::save(one, [](QIODevice &) -> bool { ::raise(SIGKILL); return true; });
        _exit(0);
    });
    ASSERT_TRUE(WIFSIGNALED(child.status));
    QStringList left = entries(dir);
    left.removeOne(longest);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\..+\\.corantine-save-[A-Za-z0-9]{6}$")).match(left[0]).hasMatch())
        << left[0].toStdString();

    ASSERT_TRUE(Files::save(another, QByteArray("x")));
    EXPECT_TRUE(entries(dir).contains(left[0])) << "a save of another name removed it";
    ASSERT_TRUE(Files::save(one, QByteArray("x")));
    EXPECT_EQ(entries(dir), (QStringList{longest, another.name(), one.name()}));
}

} // namespace
