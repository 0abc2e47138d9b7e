#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>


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
