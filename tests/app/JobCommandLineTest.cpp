// `corantine --job` as a whole process, with no display to open.
#include "TestFiles.h"

#include "export/ExportRegistry.h"
#include "export/TitleExporterQV.h"
#include "tools/JobFile.h"
#include "tools/JobRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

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

// Runs the program as cron or a container would: no display, no session,
// and the preferences of configHome (none when it is empty).
// fileSizeLimit: the bytes any file of the run may grow to (ulimit -f); 0 for none.
ProcessRun corantine(const QStringList &arguments, rlim_t fileSizeLimit = 0, const QString &configHome = {})
{
    const QTemporaryDir noPreferences;
    QProcess process;
    if (fileSizeLimit > 0) {
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.isEmpty() ? noPreferences.path() : configHome);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CORANTINE_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, ownLines(errors), errors};
}

QByteArray jobText(const QByteArray &importFormat, const QByteArray &exportPath,
                   const QByteArray &exportFormat = "EBU (stl binary)")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict>"
           "<key>importpath</key><string>in/night.srt</string>"
           "<key>importformat</key><string>" + importFormat + "</string>"
           "<key>importtextencoding</key><string>UTF-8</string>"
           "<key>importframerate</key><string>25</string>"
           "<key>exportpath</key><string>" + exportPath + "</string>"
           "<key>exportformat</key><string>" + exportFormat + "</string></xmldict>\n";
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

// Some writers measure text: the job's program must have what they need.
TEST(JobCommandLine, EveryFormatAJobCanWriteIsWrittenByTheProgram)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("in"));
    writeFile(dir.filePath(QStringLiteral("in/night.srt")), "1\n00:00:01,000 --> 00:00:02,000\nHello <i>you</i>\n\n"
                                                      "2\n00:00:03,000 --> 00:00:04,000\nBye\nnow\n");
    int n = 0;
    for (const ExportFormat *row : ExportRegistry::rows()) {
        if (row->make()->NeedsDocumentWindow())
            continue; // refused by every job, tested with the runner
        const QString format = QString::fromUtf8(row->label);
        SCOPED_TRACE(format.toStdString());
        const QString output = QStringLiteral("out%1").arg(++n);
        const QString job = dir.filePath(output + QStringLiteral(".job"));
        writeFile(job, jobText("Subrip (.srt)", output.toUtf8(), format.toUtf8()));
        const ProcessRun run = corantine({QStringLiteral("--job"), job});
        EXPECT_EQ(run.exit, 0) << run.stderrText.toStdString();
        EXPECT_GT(QFileInfo(dir.filePath(output)).size(), 0);
    }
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

// Its messages are the windows' ones, in the language of the preferences.
TEST(JobCommandLine, AJobSpeaksTheLanguageOfThePreferences)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("config")));
    writeFile(dir.filePath(QStringLiteral("config/com.quoravista.corantine.preferences")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict>"
              "<key>language</key><string>German</string></xmldict>\n");
    const QString job = dir.filePath(QStringLiteral("night.job"));
    writeFile(job, jobText("Nothing", "night.stl"));
    const ProcessRun run = corantine({QStringLiteral("--job"), job}, 0, dir.filePath(QStringLiteral("config")));
    EXPECT_EQ(run.exit, int(JobRunner::SettingFailed));
    EXPECT_EQ(run.errors, QStringLiteral("corantine: ") + job
                              + QString::fromUtf8(": Kein Importformat heißt \"Nothing\".\n"));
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

// Under a file-size limit the export fails as any write does: the job ends
// with its status and the system's reason, once, and the old file stays.
TEST(JobCommandLine, AFileSizeLimitIsAFailedExportAndNotTheEndOfTheProgram)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("in"));
    writeFile(dir.filePath(QStringLiteral("in/night.srt")), "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n"
                                                            "2\n00:00:03,000 --> 00:00:04,000\nBye\n");
    const QString output = dir.filePath(QStringLiteral("night.stl"));
    writeFile(output, "old");
    writeFile(dir.filePath(QStringLiteral("night.job")), jobText("Subrip (.srt)", "night.stl"));
    // The file would take 1024 + 2 * 128 bytes.
    const ProcessRun run = corantine({QStringLiteral("--job"), dir.filePath(QStringLiteral("night.job"))}, 1100);
    EXPECT_EQ(run.exit, int(JobRunner::ExportFailed)) << run.errors.toStdString();
    EXPECT_EQ(run.errors.count(QStringLiteral("File too large")), 1) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Could not create BinaryStream"))) << run.errors.toStdString();
    EXPECT_EQ(TestFiles::readAll(output), "old");
}

TEST(JobCommandLine, AnOutputThatIsANamedPipeIsRefusedAndStaysOne)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("in"));
    writeFile(dir.filePath(QStringLiteral("in/night.srt")), "1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    const QString output = dir.filePath(QStringLiteral("night.stl"));
    ASSERT_EQ(mkfifo(QFile::encodeName(output).constData(), 0600), 0);
    writeFile(dir.filePath(QStringLiteral("night.job")), jobText("Subrip (.srt)", "night.stl"));
    const ProcessRun run = corantine({QStringLiteral("--job"), dir.filePath(QStringLiteral("night.job"))});
    EXPECT_EQ(run.exit, int(JobRunner::ExportFailed)) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(output + QStringLiteral(": it is a named pipe (FIFO), not a regular file")))
        << run.errors.toStdString();
    struct stat node;
    ASSERT_EQ(lstat(QFile::encodeName(output).constData(), &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
}
