// `corantine --job` as a whole process, with no display to open.
#include "ChildProcess.h"
#include "DescriptorLimit.h"
#include "TestFiles.h"
#include "platform/InputLimits.h"

#include "export/ExportRegistry.h"
#include "export/PictureListNames.h"
#include "export/TitleExporterQV.h"
#include "tools/JobFile.h"
#include "tools/JobRunner.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <vector>

using TestFiles::writeFile;

namespace {

// What one run left behind. exit stays -1 for a program that did not end by exiting, such as one
// killed by a signal, so that it cannot pass for one of the program's own statuses.
struct ProcessRun {
    int exit = -1;
    QString errors; // the program's own lines on stderr
    QString stderrText; // all of it
};

// Keeps the lines that start with "corantine: " and puts back the newline that split took away.
// "corantine: a\nusage: b\n" gives "corantine: a\n", so counting newlines in the result counts
// messages, and comparing it with the whole text shows whether anything else was printed.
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
// fileSizeLimit: the bytes any file of the run may grow to (ulimit -f), with
// the signal for it at its default, which ends a program that leaves it so;
// 0 for none.
ProcessRun corantine(const QStringList &arguments, rlim_t fileSizeLimit = 0, const QString &configHome = {})
{
    // A new empty folder for each call, kept until the function returns. It stands in for the
    // user's configuration folder, so preferences on the machine running the tests cannot change a
    // result.
    const QTemporaryDir noPreferences;
    QProcess process;
    if (fileSizeLimit > 0) {
        // The modifier runs in the child between fork and exec, so the limit never touches the
        // test process, which goes on writing files of its own. Only calls that are allowed after
        // a fork belong in it.
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            // An ignored signal stays ignored across exec. Resetting it here means that the
            // program has to deal with SIGXFSZ itself, instead of inheriting a setting that would
            // hide a missing one.
            signal(SIGXFSZ, SIG_DFL);
        });
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Without this, a platform such as offscreen set for the tests would reach the program and
    // hide that it needs a display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.isEmpty() ? noPreferences.path() : configHome);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CORANTINE_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // exitCode() means something only after a normal exit, hence the -1 otherwise.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, ownLines(errors), errors};
}

// The same with the arguments as bytes, as the system hands them over: a
// name that is no UTF-8 cannot pass through QProcess. descriptorLimit: the
// files it may hold open (ulimit -n), its standard three and no other
// handed down; 0 for the test's own.
ProcessRun corantineWithBytes(const QList<QByteArray> &arguments, rlim_t descriptorLimit = 0)
{
    const QTemporaryDir noPreferences;
    // Made only for a run with a descriptor limit, and held in the function's scope so that it
    // outlasts the child.
    std::optional<LimitedChildSanitizer> sanitizer;
    if (descriptorLimit > 0)
        sanitizer.emplace();
    QList<QByteArray> environment;
    // The environment is copied and filtered here, before the child exists, because allocating
    // memory between fork and exec is not allowed in a process that may have threads. Names are
    // compared whole, so a variable that merely begins with DISPLAY is kept.
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        const QByteArray name = variable.left(variable.indexOf('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" && name != "XDG_RUNTIME_DIR"
            && name != "XDG_CONFIG_HOME")
            environment.append(variable);
    }
    // The inherited XDG_CONFIG_HOME was left out above, so the child finds exactly one entry of
    // that name.
    environment.append("XDG_CONFIG_HOME=" + QFile::encodeName(noPreferences.path()));
    const QByteArray program(CORANTINE_BINARY);
    // argv and envp hold bare pointers into program, arguments and environment. None of these may
    // change or go away before the child has called execve, which takes non-const pointers but
    // does not write through them.
    std::vector<char *> argv{const_cast<char *>(program.constData())};
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    // execve finds the end of both arrays by a null pointer.
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const QByteArray &variable : environment)
        envp.push_back(const_cast<char *>(variable.constData()));
    envp.push_back(nullptr);

    // This runs in the child. out becomes its stderr, and the first copy is closed so that it does
    // not use up a descriptor of the limited run.
    const ChildProcess child = ChildProcess::run([&](int out) {
        dup2(out, STDERR_FILENO);
        close(out);
        if (descriptorLimit > 0) {
            // Closes everything from 3 upwards, so the limit is counted from a known state: a
            // limit of 5 leaves the numbers 3 and 4 for the program.
            close_range(3, ~0U, 0);
            rlimit limit{};
            getrlimit(RLIMIT_NOFILE, &limit);
            // Only the soft limit is lowered; the hard one keeps the value read above.
            limit.rlim_cur = descriptorLimit;
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        execve(argv[0], argv.data(), envp.data());
    });
    const QString errors = QString::fromUtf8(child.output);
    return {WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1, ownLines(errors), errors};
}

// The text of a job file. Its paths are relative, and the tests look for the results in the job
// file's own folder. Values go in as raw bytes without XML escaping, which lets callers pass "&e;"
// or bytes that are not UTF-8. Several tests make variants by replacing exact pieces of this text,
// such as "in/night.srt", "<string>25</string>" or "</xmldict>", so rewording one of these would
// quietly turn a variant back into the plain job.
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

const QByteArray twoTitles = "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n"
                              "2\n00:00:03,000 --> 00:00:04,000\nBye\n";

// A SubRip file of count titles.
QByteArray manyTitles(int count)
{
    QByteArray srt;
    for (int n = 1; n <= count; ++n) {
        // Title n starts n seconds in and lasts half a second, so no two overlap: title 61 runs
        // from 00:01:01,000 to 00:01:01,500. The hour is fixed at 00, so count has to stay below
        // 3600.
        const QByteArray second = QByteArray::number(n % 60).rightJustified(2, '0');
        const QByteArray minute = QByteArray::number(n / 60).rightJustified(2, '0');
        srt += QByteArray::number(n) + "\n00:" + minute + ":" + second + ",000 --> 00:" + minute + ":" + second
            + ",500\nTitle number " + QByteArray::number(n) + "\nand its second line\n\n";
    }
    return srt;
}

// The names in folder that a save's temporary file takes.
QStringList temporariesIn(const QString &folder)
{
    // entryList leaves out names with a leading dot unless QDir::Hidden is given, and without it a
    // leftover file could go unseen.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".corantine-save-"));
}

// The SubRip file of a job of jobText, in/night.srt in dir.
void writeInput(const QTemporaryDir &dir, const QByteArray &srt = twoTitles)
{
    QDir(dir.path()).mkdir(QStringLiteral("in"));
    writeFile(dir.filePath(QStringLiteral("in/night.srt")), srt);
}

} // namespace

TEST(JobCommandLine, RunsAJobWithoutADisplayAsTheRunnerDoes)
{
    QTemporaryDir dir;
    writeInput(dir);
    writeFile(dir.filePath(QStringLiteral("night.job")), jobText("Subrip (.srt)", "night.stl"));
    const ProcessRun run = corantine({QStringLiteral("--job"), dir.filePath(QStringLiteral("night.job"))});
    ASSERT_EQ(run.exit, 0) << run.errors.toStdString();
    EXPECT_EQ(run.stderrText, QString()); // nothing but the job's own messages, and it has none
    QFile written(dir.filePath(QStringLiteral("night.stl")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();

    // The same job is run again inside the test process, into another file, so that the program's
    // output is compared with the runner's instead of with stored bytes.
    writeFile(dir.filePath(QStringLiteral("again.job")), jobText("Subrip (.srt)", "again.stl"));
    ASSERT_TRUE(JobRunner().run(JobFile::open(FileRef(dir.filePath(QStringLiteral("again.job"))))).ok());
    QFile again(dir.filePath(QStringLiteral("again.stl")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The header carries the creation date, which may differ by a day at midnight.
    EXPECT_EQ(bytes.mid(1024), again.readAll().mid(1024));
    // A header of 1024 bytes and one block of 128 bytes for each of the two titles, 1280 in all.
    EXPECT_EQ(bytes.size(), 1024 + 2 * 128);
}

// Some writers measure text: the job's program must have what they need.
TEST(JobCommandLine, EveryFormatAJobCanWriteIsWrittenByTheProgram)
{
    QTemporaryDir dir;
    // Italics and a title of two lines, so that writers also meet styled and broken text and not
    // just one plain line.
    writeInput(dir, "1\n00:00:01,000 --> 00:00:02,000\nHello <i>you</i>\n\n"
                    "2\n00:00:03,000 --> 00:00:04,000\nBye\nnow\n");
    int n = 0;
    for (const ExportFormat *row : ExportRegistry::rows()) {
        if (row->make()->NeedsDocumentWindow())
            continue; // refused by every job, tested with the runner
        const QString format = QString::fromUtf8(row->label);
        SCOPED_TRACE(format.toStdString());
        // The number keeps each format's output and job file apart, so a file left by an earlier
        // format cannot count for a later one.
        const QString output = QStringLiteral("out%1").arg(++n);
        const QString job = dir.filePath(output + QStringLiteral(".job"));
        writeFile(job, jobText("Subrip (.srt)", output.toUtf8(), format.toUtf8()));
        const ProcessRun run = corantine({QStringLiteral("--job"), job});
        EXPECT_EQ(run.exit, 0) << run.stderrText.toStdString();
        // QFileInfo gives size 0 for a file that does not exist, so this catches a missing output
        // as well as an empty one.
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

    // Equal texts mean that stderr held the program's own line and nothing from a library.
    EXPECT_EQ(run.stderrText, run.errors);

    const ProcessRun missing = corantine({QStringLiteral("--job"), dir.filePath(QStringLiteral("missing.job"))});
    EXPECT_EQ(missing.exit, int(JobRunner::JobFileFailed));
    EXPECT_TRUE(missing.errors.endsWith(QStringLiteral(" does not exist.\n"))) << missing.errors.toStdString();
}

// Bytes the job's encoding cannot read are told once, after the job file's
// name, and the job still succeeds with what it read.
TEST(JobCommandLine, BytesNotValidInTheEncodingAreToldOnceAndTheJobSucceeds)
{
    QTemporaryDir dir;
    // These bytes are Latin-1, while the job reads UTF-8. E9, E0 and E8 in the first title and E9
    // and E0 in the second make the 5 bytes that the message counts.
    writeInput(dir, "1\n00:00:01,000 --> 00:00:02,000\nCaf\xE9 \xE0 la cr\xE8me\n\n"
                    "2\n00:00:03,000 --> 00:00:04,000\nD\xE9j\xE0 vu\n");
    const QString job = dir.filePath(QStringLiteral("night.job"));
    // jobText has no key for the output encoding, so one is added before the closing tag. UTF-8
    // output keeps the replacement characters readable for the last check.
    writeFile(job, jobText("Subrip (.srt)", "night.srt", "Subrip")
                       .replace("</xmldict>", "<key>exporttextencoding</key><string>UTF-8</string></xmldict>"));
    const ProcessRun run = corantine({QStringLiteral("--job"), job});
    EXPECT_EQ(run.exit, 0) << run.stderrText.toStdString();
    EXPECT_EQ(run.stderrText, QStringLiteral("corantine: ") + job
                                  + QString::fromUtf8(": night.srt: 5 bytes of this file are not valid in the text "
                                                      "encoding \u201cUTF-8\u201d and were replaced; choose another "
                                                      "encoding to read them.\n"));
    // EF BF BD is U+FFFD in UTF-8. It stands once for each bad byte, and the characters around it
    // are kept.
    EXPECT_TRUE(TestFiles::readAll(dir.filePath(QStringLiteral("night.srt"))).contains("Caf\xEF\xBF\xBD \xEF\xBF\xBD la"));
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
    // The 0 means no file-size limit; it is given only to reach the third parameter, the folder
    // with the preferences.
    const ProcessRun run = corantine({QStringLiteral("--job"), job}, 0, dir.filePath(QStringLiteral("config")));
    EXPECT_EQ(run.exit, int(JobRunner::SettingFailed));
    EXPECT_EQ(run.errors, QStringLiteral("corantine: ") + job
                              + QString::fromUtf8(": Kein Importformat heißt \"Nothing\".\n"));
}

// A picture list names the pictures by the format and extension that the
// preferences file holds, as a new window there would export them.
TEST(JobCommandLine, APictureListNamesThePicturesOfThePreferencesFormat)
{
    const struct {
        const char *preferences; // the dictionary's keys; nullptr for no file
        const char *extension;
    } cases[] = {
        {nullptr, ".tif"},
        {"<key>exportformat</key><string>PNG</string>", ".png"},
        {"<key>exportformat</key><string>TIFF</string><key>tiffextension</key><string>.tiff</string>", ".tiff"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extension);
        QTemporaryDir dir;
        writeInput(dir);
        QString configHome;
        // Without preferences configHome stays empty, and corantine() then uses its own empty
        // folder. That is how the first row tests the default extension.
        if (c.preferences) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("config")));
            configHome = dir.filePath(QStringLiteral("config"));
            writeFile(configHome + QStringLiteral("/com.quoravista.corantine.preferences"),
                      QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict>") + c.preferences
                          + "</xmldict>\n");
        }
        const QString job = dir.filePath(QStringLiteral("night.job"));
        writeFile(job, jobText("Subrip (.srt)", "night.txt", "Sonic Scenarist"));
        const ProcessRun run = corantine({QStringLiteral("--job"), job}, 0, configHome);
        ASSERT_EQ(run.exit, 0) << run.errors.toStdString();
        const QStringList names = PictureListNames::namesIn(
            QStringLiteral("Sonic Scenarist"), QString::fromUtf8(TestFiles::readAll(dir.filePath(QStringLiteral("night.txt")))));
        // twoTitles gives two pictures, numbered from 1 in four digits, so the first row expects
        // 0001.tif and 0002.tif.
        EXPECT_EQ(names, (QStringList{QStringLiteral("0001") + QLatin1String(c.extension),
                                      QStringLiteral("0002") + QLatin1String(c.extension)}));
    }
}

TEST(JobCommandLine, WrongArgumentsGiveTheUsageWithoutADisplay)
{
    // --help is in the list because it gets no treatment of its own: it ends with status 2 like
    // any unknown option. In the last row the good document before the bad option does not save
    // the run.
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
    writeInput(dir);
    const QString output = dir.filePath(QStringLiteral("night.stl"));
    // An old output with known text, so the last check can tell a kept file from one that was cut
    // short, replaced or removed.
    writeFile(output, "old");
    writeFile(dir.filePath(QStringLiteral("night.job")), jobText("Subrip (.srt)", "night.stl"));
    // The file would take 1024 + 2 * 128 bytes.
    const ProcessRun run = corantine({QStringLiteral("--job"), dir.filePath(QStringLiteral("night.job"))}, 1100);
    // The limit of 1100 lies between the header's 1024 bytes and the full 1280, so the output
    // could be begun but not finished.
    EXPECT_EQ(run.exit, int(JobRunner::ExportFailed)) << run.errors.toStdString();
    EXPECT_EQ(run.errors.count(QStringLiteral("File too large")), 1) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Could not create BinaryStream"))) << run.errors.toStdString();
    EXPECT_EQ(TestFiles::readAll(output), "old");
}

// Past a file-size limit every format a job writes fails, whether it hands
// its file over whole or writes it as it goes: the job ends with its status
// and one line naming the file and the system's reason, the old output
// stays byte for byte and no temporary file is left beside it.
TEST(JobCommandLine, PastAFileSizeLimitEveryFormatFailsAndKeepsTheOldOutput)
{
    constexpr rlim_t limit = 8192;
    QTemporaryDir dir;
    // 400 titles make the output of each format larger than the limit. The two text lines alone
    // come to more than 30 bytes a title, over 12000 in all, and an EBU file takes 1024 + 400 *
    // 128 = 52224. The test writes this input itself, outside the limit.
    writeInput(dir, manyTitles(400));
    int formats = 0;
    for (const ExportFormat *row : ExportRegistry::rows()) {
        if (row->make()->NeedsDocumentWindow())
            continue;
        const QString format = QString::fromUtf8(row->label);
        SCOPED_TRACE(format.toStdString());
        const QString name = QStringLiteral("out%1").arg(++formats);
        const QString output = dir.filePath(name);
        writeFile(output, "old\n");
        const QString job = dir.filePath(name + QStringLiteral(".job"));
        writeFile(job, jobText("Subrip (.srt)", name.toUtf8(), format.toUtf8()));
        const ProcessRun run = corantine({QStringLiteral("--job"), job}, limit);
        EXPECT_EQ(run.exit, int(JobRunner::ExportFailed)) << run.stderrText.toStdString();
        // One wording for all formats, compared with the whole of stderr, so a second message or a
        // writer's own variant of it fails here.
        EXPECT_EQ(run.stderrText, QStringLiteral("corantine: ") + job + QStringLiteral(": Could not write ") + output
                                      + QStringLiteral(": File too large\n"));
        EXPECT_EQ(TestFiles::readAll(output), "old\n");
    }
    // Guards against a loop that passes because it skipped formats. When a format that jobs can
    // write is added or removed, this number has to change with it.
    EXPECT_EQ(formats, 27);
    EXPECT_EQ(temporariesIn(dir.path()), QStringList());
}

// With too few descriptors to open a text encoding's converter, the export
// fails and the old output stays; it never writes a file of "?". Where the
// converter opens, the file is the one the encoding gives.
TEST(JobCommandLine, AnEncodingWhoseConverterCannotBeOpenedFailsTheExportAndKeepsTheOldOutput)
{
    QTemporaryDir dir;
    writeInput(dir, "1\n00:00:01,000 --> 00:00:02,000\nCaf\xC3\xA9\n");
    const QString output = dir.filePath(QStringLiteral("out.srt"));
    for (const char *encoding : {"ISO Latin1", "Windows Latin1", "MacRoman", "DOS Latin1", "UTF-16", "UTF-8"}) {
        SCOPED_TRACE(encoding);
        // Written anew for each encoding, because a run that succeeded has replaced it.
        writeFile(output, "old");
        QByteArray job = jobText("Subrip (.srt)", "out.srt", "Subrip");
        job.replace("</xmldict>", "<key>exporttextencoding</key><string>" + QByteArray(encoding) + "</string></xmldict>");
        writeFile(dir.filePath(QStringLiteral("night.job")), job);
        // A limit of 5 leaves two descriptors beside the standard three. Whether that is enough to
        // open a converter may differ between encodings, so both endings are accepted below and
        // each is held to its own rule.
        const ProcessRun run = corantineWithBytes({"--job", QFile::encodeName(dir.filePath(QStringLiteral("night.job")))}, 5);
        const QByteArray written = TestFiles::readAll(output);
        if (run.exit == int(JobRunner::Success)) {
            // The bytes of é differ by encoding, E9 in Latin-1 and C3 A9 in UTF-8, so the output
            // is decoded with the job's encoding and compared as text. A "?" in its place would
            // fail.
            const QString text = TextEncoding::named(QString::fromLatin1(encoding)).decode(written);
            EXPECT_TRUE(text.contains(QStringLiteral("Caf\u00E9"))) << text.toStdString();
            continue;
        }
        EXPECT_EQ(run.exit, int(JobRunner::ExportFailed)) << run.stderrText.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("could not be opened: Too many open files")))
            << run.stderrText.toStdString();
        EXPECT_EQ(written, "old");
    }
    EXPECT_EQ(temporariesIn(dir.path()), QStringList());
}

// A job that writes over its own input under the limit keeps its input whole.
TEST(JobCommandLine, AJobWritingOverItsInputPastAFileSizeLimitKeepsItsInput)
{
    QTemporaryDir dir;
    const QByteArray input = manyTitles(400);
    writeInput(dir, input);
    const QString job = dir.filePath(QStringLiteral("night.job"));
    writeFile(job, jobText("Subrip (.srt)", "in/night.srt", "Subrip"));
    // SubRip goes in and SubRip comes out, so the output is about as large as the input, and half
    // of that size cannot hold it.
    const ProcessRun run = corantine({QStringLiteral("--job"), job}, rlim_t(input.size()) / 2);
    EXPECT_EQ(run.exit, int(JobRunner::ExportFailed)) << run.stderrText.toStdString();
    EXPECT_EQ(run.stderrText, QStringLiteral("corantine: ") + job + QStringLiteral(": Could not write ")
                                  + dir.filePath(QStringLiteral("in/night.srt")) + QStringLiteral(": File too large\n"));
    EXPECT_EQ(TestFiles::readAll(dir.filePath(QStringLiteral("in/night.srt"))), input);
    // The folder searched is in/, where this job's output lies, and not the job file's folder.
    EXPECT_EQ(temporariesIn(dir.filePath(QStringLiteral("in"))), QStringList());
}

TEST(JobCommandLine, AnOutputThatIsANamedPipeIsRefusedAndStaysOne)
{
    QTemporaryDir dir;
    writeInput(dir, "1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    const QString output = dir.filePath(QStringLiteral("night.stl"));
    // Nothing ever reads this pipe. Opening a pipe for writing normally blocks until a reader
    // comes, so a program that simply opened its output would hang until the wait in corantine()
    // runs out.
    ASSERT_EQ(mkfifo(QFile::encodeName(output).constData(), 0600), 0);
    writeFile(dir.filePath(QStringLiteral("night.job")), jobText("Subrip (.srt)", "night.stl"));
    const ProcessRun run = corantine({QStringLiteral("--job"), dir.filePath(QStringLiteral("night.job"))});
    EXPECT_EQ(run.exit, int(JobRunner::ExportFailed)) << run.errors.toStdString();
    EXPECT_EQ(run.errors, QStringLiteral("corantine: ") + dir.filePath(QStringLiteral("night.job"))
                              + QStringLiteral(": Could not create ") + output
                              + QStringLiteral(": it is a named pipe (FIFO), not a regular file\n"));
    struct stat node;
    // lstat looks at the name itself. A save that renamed a finished file over the pipe would
    // leave a regular file here.
    ASSERT_EQ(lstat(QFile::encodeName(output).constData(), &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
}

// Every way a command line ends, with its status and its one line.
TEST(JobCommandLine, EachCommandLineEndsWithItsStatusAndOneLineSayingWhy)
{
    QTemporaryDir dir;
    // Paths as bytes, because the rows below are byte lists: one of them holds a name that is not
    // UTF-8.
    const auto at = [&dir](const char *name) { return QFile::encodeName(dir.filePath(QString::fromUtf8(name))); };
    writeInput(dir);
    writeFile(dir.filePath(QStringLiteral("in/empty.srt")), "");
    // A symbolic link that points to itself, so opening it fails with the system's "Too many
    // levels of symbolic links".
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("in/loop.srt")), dir.filePath(QStringLiteral("in/loop.srt"))));
    QFile largeInput(dir.filePath(QStringLiteral("in/large.srt")));
    // resize() sets the length without writing the contents, which makes a file one byte over the
    // limit cheap to create. It tests the boundary itself: maxImportBytes + 1 is already too much.
    ASSERT_TRUE(largeInput.open(QIODevice::WriteOnly) && largeInput.resize(InputLimits::maxImportBytes + 1));
    largeInput.close();
    QFile largeJob(dir.filePath(QStringLiteral("large.job")));
    ASSERT_TRUE(largeJob.open(QIODevice::WriteOnly) && largeJob.resize(InputLimits::maxJobFileBytes + 1));
    largeJob.close();
    writeFile(dir.filePath(QStringLiteral("good.job")), jobText("Subrip (.srt)", "good.stl"));
    writeFile(dir.filePath(QStringLiteral("format.job")), jobText("Nothing", "format.stl"));
    // Changes only the input path and keeps out.stl as the output, so these jobs differ in nothing
    // but what they read.
    const auto withInput = [](const QByteArray &input) {
        return jobText("Subrip (.srt)", "out.stl").replace("in/night.srt", input);
    };
    writeFile(dir.filePath(QStringLiteral("largeinput.job")), withInput("in/large.srt"));
    writeFile(dir.filePath(QStringLiteral("loop.job")), withInput("in/loop.srt"));
    // The job file calls itself UTF-8 but holds the single byte E9. Its row expects status 5 and a
    // message about the path, not the 3 of a file that is not well-formed XML.
    writeFile(dir.filePath(QStringLiteral("latin.job")), withInput("in/caf\xE9.srt"));
    writeFile(dir.filePath(QStringLiteral("empty.job")), withInput("in/empty.srt"));
    writeFile(dir.filePath(QStringLiteral("nowhere.job")), jobText("Subrip (.srt)", "nowhere/out.stl"));
    // \a is the control character with the value 7. Here too the row expects a complaint about the
    // key, not about the XML.
    writeFile(dir.filePath(QStringLiteral("bell.job")), withInput("in/night\a.srt"));
    writeFile(dir.filePath(QStringLiteral("slash.job")), jobText("Subrip (.srt)", "out.stl/"));
    writeFile(dir.filePath(QStringLiteral("broken.job")), "<?xml version=\"1.0\"?>\n<xmldict><key>importpath</key>\n");
    // The frame rate comes as a <real> element instead of a <string>. The row expects this to run
    // without a message.
    writeFile(dir.filePath(QStringLiteral("real.job")), QByteArray(jobText("Subrip (.srt)", "real.stl"))
                                                            .replace("<string>25</string>", "<real>29.97</real>"));
    // The entity e is declared nowhere, though the document names an external DTD. The job has to
    // be refused, not run with an output name that lacks the entity's text.
    writeFile(dir.filePath(QStringLiteral("entity.job")),
              QByteArray(jobText("Subrip (.srt)", "&e;.stl"))
                  .replace("<xmldict>", "<!DOCTYPE xmldict SYSTEM \"xmldict.dtd\">\n<xmldict>"));
    // This one succeeds and still prints a line: status 0 does not mean a silent run.
    writeFile(dir.filePath(QStringLiteral("utf16.job")),
              QByteArray(jobText("Subrip (.srt)", "out.xml", "Timed Text"))
                  .replace("</xmldict>", "<key>exporttextencoding</key><string>UTF-16</string></xmldict>"));
    writeFile(dir.filePath(QStringLiteral("twice.job")),
              QByteArray(jobText("Subrip (.srt)", "twice.stl")).replace("<xmldict>", "<!DOCTYPE a><!DOCTYPE a><xmldict>"));
    // The output is another name of the job file's own.
    writeFile(dir.filePath(QStringLiteral("hard.job")), jobText("Subrip (.srt)", "hard.stl"));
    // A hard link gives the same file a second name, so comparing the two paths would not show
    // that the export is about to overwrite its own job file.
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath(QStringLiteral("hard.job"))).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("hard.stl"))).constData()),
              0);
    // The message gives the limit in whole megabytes. Taking it from the constant keeps the row
    // right when the limit changes.
    const QString limit = QString::number(InputLimits::maxImportBytes / (1024 * 1024));
    const struct {
        QList<QByteArray> arguments;
        int exit;
        QString says; // what its one line of stderr holds; "" for no line
    } cases[] = {
        {{"--job", at("good.job")}, 0, ""},
        {{"-platform", "offscreen", "--job", at("good.job")}, 0, ""},
        {{"--job", at("good.job"), "-reverse"}, 0, ""},
        {{"--job"}, 2, "--job needs the job file"},
        {{"--job", ""}, 2, "--job needs the job file"},
        {{"--job", "", "--job", at("good.job")}, 2, "--job needs the job file"},
        {{"--job", at("good.job"), "--job", at("good.job")}, 2, "--job is given twice"},
        {{"--job", at("good.job"), "b.crn"}, 2, "--job takes no further files"},
        {{"--help"}, 2, "unknown option --help"},
        {{"--job", QFile::encodeName(dir.path()) + "/caf\xE9.job"}, 2, "holds bytes that are not UTF-8"},
        {{"--job", at("missing.job")}, 3, "missing.job does not exist."},
        {{"--job", at("large.job")}, 3, "large.job is larger than 4 MB, more than any job file holds."},
        {{"--job", at("broken.job")}, 3, "broken.job is not well-formed XML: "},
        {{"--job", at("entity.job")}, 3, "entity.job is not well-formed XML: Entity 'e' not declared."},
        {{"--job", at("format.job")}, 4, "No import format is named \"Nothing\"."},
        {{"--job", at("real.job")}, 0, ""},
        {{"--job", at("utf16.job")}, 0, "\"Timed Text\" does not write the text encoding \"UTF-16\": it writes UTF-8, "
                                        "and the job writes \"UTF-8\"."},
        {{"--job", at("twice.job")}, 3, "twice.job is not well-formed XML: A document type is declared after the root "
                                        "element or twice."},
        {{"--job", at("hard.job")}, 7, "names the job file itself; a job never writes its job file."},
        {{"--job", at("largeinput.job")}, 5, "large.srt is larger than " + limit + " MB, the most a job reads."},
        {{"--job", at("loop.job")}, 5, "loop.srt cannot be read: Too many levels of symbolic links."},
        {{"--job", at("latin.job")}, 5, "bytes there that are not UTF-8"},
        {{"--job", at("empty.job")}, 6, "gave no titles."},
        {{"--job", at("nowhere.job")}, 7, "The output folder "},
        {{"--job", at("bell.job")}, 5, "of the key \"importpath\" holds a control character"},
        {{"--job", at("slash.job")}, 7, "of the key \"exportpath\" ends with \"/\""},
    };
    for (const auto &c : cases) {
        QStringList shown;
        for (const QByteArray &argument : c.arguments)
            shown.append(QString::fromUtf8(argument));
        SCOPED_TRACE(shown.join(u' ').toStdString());
        // The variant that takes bytes is used for every row, because the one through QProcess
        // could not pass the name with E9.
        const ProcessRun run = corantineWithBytes(c.arguments);
        EXPECT_EQ(run.exit, c.exit) << run.stderrText.toStdString();
        // Status 2 is a wrong command line, which prints the usage as well. The usage does not
        // begin with "corantine: ", so errors still counts one line.
        if (c.exit == 2) {
            EXPECT_EQ(run.errors.count(u'\n'), 1) << run.stderrText.toStdString();
            EXPECT_TRUE(run.stderrText.contains(QStringLiteral("usage: corantine [FILE...] | corantine --job FILE\n")));
        } else {
            EXPECT_EQ(run.stderrText, run.errors) << "nothing but the job's own lines";
            // For rows without a message this count is the real check, since contains("") below is
            // true for any text.
            EXPECT_EQ(run.errors.count(u'\n'), c.says.isEmpty() ? 0 : 1) << run.errors.toStdString();
        }
        EXPECT_TRUE(run.errors.contains(c.says)) << run.errors.toStdString();
    }
}

// After "--" every argument is a document, "--job" too: the program starts
// with its windows instead of running a job.
TEST(JobCommandLine, ADocumentNamedLikeTheOptionIsNoJob)
{
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program starts with its windows here and may read or store settings, so both folders are
    // moved into the temporary one.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    process.setProcessEnvironment(environment);
    // "--job" is a relative name, so it is looked up in this folder and not wherever the tests
    // were started.
    process.setWorkingDirectory(home.path());
    process.start(QStringLiteral(CORANTINE_BINARY),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--"), QStringLiteral("--job")});
    ASSERT_TRUE(process.waitForStarted());
    // A job would have ended at once; the windows wait for their user.
    EXPECT_FALSE(process.waitForFinished(3000)) << process.readAllStandardError().toStdString();
    // The read in the message above happens only when that check fails, so stderr is still there
    // to be read. "job file" is part of what the program says when --job lacks its value.
    EXPECT_FALSE(QString::fromLocal8Bit(process.readAllStandardError()).contains(QStringLiteral("job file")));
    process.kill();
    // Waits until the killed program is gone, so that it no longer uses the temporary folder when
    // that is removed.
    process.waitForFinished();
}
