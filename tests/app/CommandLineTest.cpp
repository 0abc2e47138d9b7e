/*
 * Checks how CommandLine::parse sorts arguments into documents to open, one job file, or an error
 * text. Each test hands parse a list and reads the result: error is empty when the arguments may
 * go on, files keeps the order given, and job stays null unless --job named a file. The lists are
 * QStrings except in the last test, which passes raw bytes because a name that is not UTF-8 cannot
 * survive in a QString.
 */
#include "app/CommandLine.h"

#include "TestText.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(CommandLine, FilesOpenInOrderAsAbsolutePaths)
{
    // Four arguments give three files: "--" is dropped itself and makes the following "--c.crn" a
    // name instead of an option.
    const CommandLine line = CommandLine::parse({s("a.crn"), s("/tmp/b.crn"), s("--"), s("--c.crn")});
    EXPECT_TRUE(line.error.isEmpty());
    ASSERT_EQ(line.files.size(), 3);
    EXPECT_EQ(line.files.at(0).path(), QDir::current().absoluteFilePath(s("a.crn")));
    EXPECT_EQ(line.files.at(1).path(), s("/tmp/b.crn"));
    EXPECT_EQ(line.files.at(2).name(), s("--c.crn"));
    EXPECT_TRUE(line.job.isNull());
}

TEST(CommandLine, JobTakesOneFileAndNothingElse)
{
    const CommandLine job = CommandLine::parse({s("--job"), s("/tmp/run.job")});
    EXPECT_TRUE(job.error.isEmpty());
    EXPECT_EQ(job.job.path(), s("/tmp/run.job"));
    EXPECT_TRUE(job.files.isEmpty());

    // In order: no value, a document after the job, the same job named twice, and an unknown
    // option. Repeating --job is an error even when both names agree.
    for (const QStringList &bad : {QStringList{s("--job")}, QStringList{s("--job"), s("a.job"), s("b.crn")},
                                   QStringList{s("--job"), s("a.job"), s("--job"), s("a.job")},
                                   QStringList{s("--frobnicate")}})
        EXPECT_FALSE(CommandLine::parse(bad).error.isEmpty()) << bad.join(' ').toStdString();
}

// Qt's options pass wherever they stand before "--", and are no file.
TEST(CommandLine, QtsOwnOptionsPassAndAreNoFiles)
{
    const struct {
        QStringList arguments;
        const char *error; // "" when the arguments may go on
        int files;
        const char *job; // the job file's name; "" for none
    } cases[] = {
        {{s("a.crn"), s("-platform"), s("offscreen"), s("--style"), s("fusion"), s("-reverse")}, "", 1, ""},
        {{s("-platform"), s("offscreen"), s("--job"), s("run.job")}, "", 0, "run.job"},
        {{s("--job"), s("run.job"), s("-reverse")}, "", 0, "run.job"},
        {{s("--job"), s("run.job")}, "", 0, "run.job"},
        {{s("--"), s("--help")}, "", 1, ""},
        {{s("--"), s("--job")}, "", 1, ""},
        {{s("--"), s("-platform"), s("x")}, "", 2, ""},
        {{s("--help")}, "unknown option --help", 0, ""},
        {{s("--jobs"), s("x")}, "unknown option --jobs", 0, ""},
        {{s("-job"), s("x")}, "unknown option -job", 0, ""},
        {{s("a.crn"), s("-x")}, "unknown option -x", 0, ""},
        {{s("--job")}, "--job needs the job file", 0, ""},
        {{s("--job"), s("")}, "--job needs the job file", 0, ""},
        {{s("--job"), s(""), s("--job"), s("a.job")}, "--job needs the job file", 0, ""},
        {{s("--job"), s("a.job"), s("--job"), s("")}, "--job is given twice: a run does one job", 0, ""},
        {{s("--job"), s("a.job"), s("--job"), s("b.job")}, "--job is given twice: a run does one job", 0, ""},
        {{s("a.crn"), s("-platform")}, "-platform needs its value", 0, ""},
    };
    for (const auto &c : cases) {
        const CommandLine line = CommandLine::parse(c.arguments);
        const std::string shown = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.error, QString::fromLatin1(c.error)) << shown;
        // The file count and job name are checked only for accepted arguments, so the 0 and "" in
        // the rows with an error promise nothing.
        if (!line.error.isEmpty())
            continue;
        EXPECT_EQ(line.files.size(), c.files) << shown;
        EXPECT_EQ(line.runsJob() ? line.job.name() : QString(), QString::fromLatin1(c.job)) << shown;
    }
}

TEST(CommandLine, AnArgumentThatIsNotUtf8IsRefusedByName)
{
    // The byte E9 opens a three-byte UTF-8 sequence, but a plain "." follows, so the message shows
    // one U+FFFD in its place.
    const CommandLine line = CommandLine::parse(QList<QByteArray>{"--job", "caf\xE9.job"});
    EXPECT_EQ(line.error, s("the argument \"caf\uFFFD.job\" holds bytes that are not UTF-8 (shown as \uFFFD): "
                             "no file can be named by it"));
    EXPECT_TRUE(line.job.isNull());
    // C3 A9 is the UTF-8 form of é, so the same name is accepted here.
    const CommandLine good = CommandLine::parse(QList<QByteArray>{"--job", "caf\xC3\xA9.job"});
    EXPECT_TRUE(good.error.isEmpty());
    EXPECT_EQ(good.job.name(), s("café.job"));
}
