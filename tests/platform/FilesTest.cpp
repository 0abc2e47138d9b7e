#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(Files, SafeChildRefusesNamesThatLeaveTheFolder)
{
    QTemporaryDir outside;
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath("escape")));
    const FileRef folder(dir.path());
    const QString refused[] = {
        "", ".", "..", "a/b", "/etc", "../x", QString("a") + QChar(0) + "b",
        "tab\there", "line\n", "del\x7f", QString("c1") + QChar(0x85), "escape",
    };
    for (const QString &name : refused)
        EXPECT_TRUE(Files::safeChild(folder, name).isNull()) << name.toStdString();
    EXPECT_TRUE(Files::safeChild(FileRef(dir.filePath("missing")), "a").isNull());
    EXPECT_TRUE(Files::safeChild(FileRef(), "a").isNull());
}

TEST(Files, RefusalsSayWhy)
{
    QTemporaryDir outside;
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath("escape")));
    const FileRef folder(dir.path());
    const std::pair<QString, QString> cases[] = {
        {"", "the name is empty"},
        {"..", "the name \"..\" stands for a folder"},
        {"a/b", "the name holds a \"/\", which would lead into another folder"},
        {"tab\there", "the name holds a control character"},
        {"escape", "an item of that name leads outside the folder"},
        {"fine.tif", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Files::refusalOfChild(folder, c.first), c.second) << c.first.toStdString();
    EXPECT_EQ(Files::refusalOfChild(FileRef(dir.filePath("missing")), "a"),
              "the folder " + dir.filePath("missing") + " does not exist");
}

TEST(Files, SafeChildAcceptsAPlainName)
{
    QTemporaryDir dir;
    const QString canonical = QDir(dir.path()).canonicalPath();
    for (const QString &name : {QStringLiteral("Title 001.tif"), QStringLiteral("..."), QStringLiteral("été")})
        EXPECT_EQ(Files::safeChild(FileRef(dir.path()), name).path(), canonical + "/" + name);
}

TEST(Files, SaveReplacesTheFile)
{
    QTemporaryDir dir;
    const FileRef file(dir.filePath("a.txt"));
    ASSERT_TRUE(Files::save(file, QByteArray("old")));
    const Files::SaveResult result = Files::save(file, QByteArray("new"));
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(contentsOf(file.path()), "new");
}

TEST(Files, DeclinedSaveReportsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const FileRef file(dir.filePath("a.txt"));
    ASSERT_TRUE(Files::save(file, QByteArray("old")));

    const Files::SaveResult declined = Files::save(file, [](QIODevice &out) {
        out.write("partial");
        return false;
    });
    EXPECT_FALSE(declined.ok);
    EXPECT_FALSE(declined.error.isEmpty());
    EXPECT_EQ(contentsOf(file.path()), "old");
}

TEST(Files, SaveWhereTheFolderCannotHoldFilesFails)
{
    // A regular file in place of the folder refuses the write even for the superuser.
    QTemporaryDir dir;
    const FileRef notAFolder(dir.filePath("plain"));
    ASSERT_TRUE(Files::save(notAFolder, QByteArray("old")));
    const Files::SaveResult result = Files::save(notAFolder.child("a.txt"), QByteArray("new"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(contentsOf(notAFolder.path()), "old");
}

// A full disk without root: a child process whose files may not grow past
// 4 KB (and that survives the signal for it) saves 11 KB, which a small save
// writes only when it commits.
TEST(Files, SavePastAFileSizeLimitFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const FileRef file(dir.filePath("document.crn"));
    ASSERT_TRUE(Files::save(file, QByteArray("old")));

    int result[2];
    ASSERT_EQ(pipe(result), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(result[0]);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        const Files::SaveResult saved = Files::save(file, QByteArray(11 * 1024, 'n'));
        const QByteArray report = (saved.ok ? "ok:" : "failed:") + saved.error.toUtf8();
        [[maybe_unused]] const ssize_t n = write(result[1], report.constData(), size_t(report.size()));
        _exit(0);
    }
    close(result[1]);
    QByteArray report;
    char buffer[256];
    for (ssize_t n; (n = read(result[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    close(result[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));

    EXPECT_EQ(report, "failed:File too large") << "the system's reason";
    EXPECT_EQ(contentsOf(file.path()), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"document.crn"})
        << "no partial file stays behind";
}

TEST(Files, SaveOverAFolderFails)
{
    QTemporaryDir dir;
    const Files::SaveResult result = Files::save(FileRef(dir.path()), QByteArray("x"));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(Files, TemporaryFilesAreUniqueAndOpen)
{
    const auto a = Files::temporaryFile(".tif");
    const auto b = Files::temporaryFile(".tif");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isOpen());
    EXPECT_NE(a->fileName(), b->fileName());
    EXPECT_TRUE(a->fileName().endsWith(".tif"));
    EXPECT_TRUE(a->fileName().startsWith(QDir::tempPath()));
}

} // namespace
