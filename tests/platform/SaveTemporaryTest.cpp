#include "platform/SaveTemporary.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using TestFiles::writing;

// A file kept for someone else to rename is no longer the save's to
// replace its target with, nor to keep again: saying it was would tell of a
// save that never happened.
TEST(SaveTemporary, AFileKeptCannotBeReplacedNorKeptAgain)
{
    QTemporaryDir dir;
    const FileRef target(dir.filePath(QStringLiteral("a.png")));
    ASSERT_TRUE(Files::save(target, QByteArray("old")));
    {
        SaveTemporary save(target, writing("new"));
        ASSERT_TRUE(save.result());
        const PendingFile kept = save.keep();
        EXPECT_TRUE(kept.isOpen());
        EXPECT_THROW(save.replace(), std::logic_error);
        EXPECT_THROW(save.keep(), std::logic_error);
    }
    EXPECT_EQ(TestFiles::readAll(target.path()), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.png"});
}

TEST(SaveTemporary, AFileNotFilledCannotBeKept)
{
    QTemporaryDir dir;
    SaveTemporary declined(FileRef(dir.filePath(QStringLiteral("a.png"))), [](QIODevice &) { return false; });
    ASSERT_FALSE(declined.result());
    EXPECT_THROW(declined.keep(), std::logic_error);
    EXPECT_FALSE(declined.replace()) << "a failed save stays failed";
}

TEST(SaveTemporary, ReplaceIsTheOutcomeOfTheWholeSave)
{
    QTemporaryDir dir;
    const FileRef target(dir.filePath(QStringLiteral("a.png")));
    SaveTemporary save(target, writing("new"));
    EXPECT_TRUE(save.replace());
    EXPECT_EQ(TestFiles::readAll(target.path()), "new");
}

} // namespace
