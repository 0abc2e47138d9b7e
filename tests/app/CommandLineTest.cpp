#include "app/CommandLine.h"

#include "TestText.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(CommandLine, FilesOpenInOrderAsAbsolutePaths)
{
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

    for (const QStringList &bad : {QStringList{s("--job")}, QStringList{s("--job"), s("a.job"), s("b.crn")},
                                   QStringList{s("--frobnicate")}})
        EXPECT_FALSE(CommandLine::parse(bad).error.isEmpty()) << bad.join(' ').toStdString();
}

TEST(CommandLine, WrongArgumentsAreFoundBeforeQtTakesItsOwn)
{
    const struct {
        QStringList arguments;
        const char *error; // "" when the arguments may go on
    } cases[] = {
        {{s("a.crn"), s("-platform"), s("offscreen"), s("--style"), s("fusion"), s("-reverse")}, ""},
        {{s("--job"), s("run.job")}, ""},
        {{s("--"), s("--help")}, ""},
        {{s("--help")}, "unknown option --help"},
        {{s("--jobs"), s("x")}, "unknown option --jobs"},
        {{s("-job"), s("x")}, "unknown option -job"},
        {{s("a.crn"), s("-x")}, "unknown option -x"},
        {{s("--job")}, "--job needs the job file"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommandLine::checkBeforeDisplay(c.arguments), QString::fromLatin1(c.error))
            << c.arguments.join(u' ').toStdString();
}
