/*
 * Holds the table of job file keys against the README and against the JobFile fields that the keys
 * fill. The first test compares names and order with the README's sentence; the second takes each
 * row, loads a job with that key alone and looks at the fields of all rows. The rows point to
 * JobFile members, so the table itself says which field to look at.
 */
#include "tools/JobFileKeys.h"

#include "JobFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

using JobFileKeys::Key;
using JobFileKeys::Read;
using JobFileKeys::Stage;

// The keys the README's sentence on job files names, in its order.
QStringList readmeKeys()
{
    QFile readme(QStringLiteral(CORANTINE_RESOURCES "/../README.md"));
    EXPECT_TRUE(readme.open(QIODevice::ReadOnly)) << readme.fileName().toStdString();
    const QString text = QString::fromUtf8(readme.readAll());
    const QString opening = QStringLiteral("A job file is an XML dictionary file naming ");
    const qsizetype from = text.indexOf(opening);
    EXPECT_GE(from, 0);
    // The sentence is cut at its first bracket, so names in backquotes after it do not count as
    // keys.
    const qsizetype to = text.indexOf(u'(', from);
    QStringList keys;
    const QRegularExpression quoted(QStringLiteral("`([a-z]+)`"));
    for (const QRegularExpressionMatch &match : quoted.globalMatch(text.mid(from, to - from)))
        keys << match.captured(1);
    return keys;
}

} // namespace

TEST(JobFileKeys, TheReadmeNamesTheKeysARunUsesInTheTablesOrder)
{
    QStringList used;
    for (const Key &key : JobFileKeys::all())
        if (key.stage != Stage::Kept)
            used << QString::fromLatin1(key.name);
    EXPECT_EQ(readmeKeys(), used);
    EXPECT_EQ(used.size(), 8);
}

// Each row alone: its value lands in its field and nowhere else, and what a
// run does with it is said in full.
TEST(JobFileKeys, EveryKeyIsReadIntoItsOwnField)
{
    QSet<QString> names;
    for (const Key &key : JobFileKeys::all()) {
        const QString name = QString::fromLatin1(key.name);
        SCOPED_TRACE(key.name);
        EXPECT_FALSE(names.contains(name));
        names << name;
        // A kept key is stored but not used by a run, so it has no check and no refusal code; the
        // other keys need both.
        EXPECT_EQ(key.stage == Stage::Kept, key.check == nullptr);
        EXPECT_EQ(key.stage == Stage::Kept, key.refused == JobRunner::Success);
        EXPECT_EQ(key.read == Read::Boolean, key.flag != nullptr);
        EXPECT_EQ(key.read == Read::Boolean, key.text == nullptr);
        EXPECT_EQ(key.read == Read::Path, key.named != nullptr);

        JobFolder folder;
        // The path is relative, so a resolved path differs from the raw text and the two kinds can
        // be told apart.
        const QString value = key.read == Read::Boolean ? QStringLiteral("true") : QStringLiteral("in/night.srt");
        const JobFile job = folder.job({{name, value}});
        ASSERT_TRUE(job.loaded);
        for (const Key &other : JobFileKeys::all()) {
            // Rows are compared by address, so all() has to hand out the same rows on both calls.
            const bool same = &other == &key;
            SCOPED_TRACE(other.name);
            if (other.read == Read::Boolean) {
                EXPECT_EQ(job.*other.flag, same);
            } else if (other.read == Read::Path) {
                // A path no key gave is the job file's folder.
                EXPECT_EQ(job.*other.text, same ? folder.path(value) : QDir::cleanPath(folder.path({})));
                EXPECT_EQ(job.*other.named, same);
            } else {
                EXPECT_EQ(job.*other.text, same ? value : QString());
            }
        }
    }
}
