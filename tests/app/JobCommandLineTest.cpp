// `corantine --job` as a whole process, with no display to open.
#include "TestFiles.h"

#include "tools/JobFile.h"
#include "tools/JobRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using TestFiles::writeFile;

namespace {

struct ProcessRun {
    int exit = -1;
    QString errors; // the program's own lines on stderr
    QString stderrText; // all of it
};

QString ownLines(const QString &stderrText)
{
    QString own;
    for (const QString &line : stderrText.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("corantine: ")))
            own += line + u'\n';
    return own;
}

// Runs the program as cron or a container would: no display, no session.
ProcessRun corantine(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CORANTINE_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, ownLines(errors), errors};
}

QByteArray jobText(const QByteArray &importFormat, const QByteArray &exportPath)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict>"
           "<key>importpath</key><string>in/night.srt</string>"
           "<key>importformat</key><string>" + importFormat + "</string>"
           "<key>importtextencoding</key><string>UTF-8</string>"
           "<key>importframerate</key><string>25</string>"
           "<key>exportpath</key><string>" + exportPath + "</string>"
           "<key>exportformat</key><string>EBU (stl binary)</string></xmldict>\n";
}

} // namespace

TEST(JobCommandLine, RunsAJobWithoutADisplayAsTheRunnerDoes)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("in"));
    writeFile(dir.filePath(QStringLiteral("in/night.srt")), "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n"
                                                      "2\n00:00:03,000 --> 00:00:04,000\nBye\n");
    writeFile(dir.filePath(QStringLiteral("night.job")), jobText("Subrip (.srt)", "night.stl"));
    const ProcessRun run = corantine({QStringLiteral("--job"), dir.filePath(QStringLiteral("night.job"))});
    ASSERT_EQ(run.exit, 0) << run.errors.toStdString();
    EXPECT_EQ(run.stderrText, QString()); // nothing but the job's own messages, and it has none
    QFile written(dir.filePath(QStringLiteral("night.stl")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();

    writeFile(dir.filePath(QStringLiteral("again.job")), jobText("Subrip (.srt)", "again.stl"));
    ASSERT_TRUE(JobRunner().run(JobFile::open(FileRef(dir.filePath(QStringLiteral("again.job"))))).ok());
    QFile again(dir.filePath(QStringLiteral("again.stl")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The header carries the creation date, which may differ by a day at midnight.
    EXPECT_EQ(bytes.mid(1024), again.readAll().mid(1024));
    EXPECT_EQ(bytes.size(), 1024 + 2 * 128);
}

TEST(JobCommandLine, AFailurePrintsTheJobFilesNameAndEndsWithItsStatus)
{
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("night.job"));
    writeFile(job, jobText("Nothing", "night.stl"));
    const ProcessRun run = corantine({QStringLiteral("--job"), job});
    EXPECT_EQ(run.exit, int(JobRunner::SettingFailed));
    EXPECT_EQ(run.errors, QStringLiteral("corantine: ") + job + QStringLiteral(": No import format is named \"Nothing\".\n"));

    EXPECT_EQ(run.stderrText, run.errors);

    const ProcessRun missing = corantine({QStringLiteral("--job"), dir.filePath(QStringLiteral("missing.job"))});
    EXPECT_EQ(missing.exit, int(JobRunner::JobFileFailed));
    EXPECT_TRUE(missing.errors.endsWith(QStringLiteral(" does not exist.\n"))) << missing.errors.toStdString();
}

TEST(JobCommandLine, WrongArgumentsGiveTheUsageWithoutADisplay)
{
    for (const QStringList &arguments : {QStringList{QStringLiteral("--job")}, QStringList{QStringLiteral("--help")},
                                         QStringList{QStringLiteral("--jobs"), QStringLiteral("x")},
                                         QStringList{QStringLiteral("a.crn"), QStringLiteral("--frobnicate")}}) {
        const ProcessRun run = corantine(arguments);
        EXPECT_EQ(run.exit, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.stderrText.contains(QStringLiteral("usage: corantine [FILE...] | corantine --job FILE\n")))
            << run.stderrText.toStdString();
    }
}
