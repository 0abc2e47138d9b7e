#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ProgramEnd.h"
#include "document/Main.h"
#include "export/ExportWindow.h"
#include "import/TitleListConverterWindow.h"
#include "platform/ConsoleInteraction.h"
#include "platform/Fonts.h"
#include "platform/MovieModule.h"
#include "platform/ProcessMemory.h"
#include "platform/Text.h"
#include "platform/SystemKeyState.h"
#include "platform/WidgetInteraction.h"
#include "platform/XTestKeyPoster.h"
#include "shell/WindowOrder.h"
#include "support/DictionaryExtensions.h"
#include "support/FileTypes.h"
#include "support/LabelTable.h"
#include "support/LangXml.h"
#include "support/PreferencesFile.h"
#include "support/Version.h"
#include "tools/AvidHelperTool.h"
#include "tools/JobFile.h"
#include "tools/JobRunner.h"
#include "tools/PreflightWindow.h"
#include "tools/SpottingWindow.h"
#include "tools/StyleWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

int usageError(const QString &error)
{
    std::fprintf(stderr, "corantine: %s\nusage: corantine [FILE...] | corantine --job FILE\n",
                 qPrintable(error));
    return 2;
}

// Qt's notes about the session (no runtime folder, fonts) are not the job's:
// a job's stderr carries its own messages only.
void dropQtNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "corantine: %s\n", qPrintable(message));
}

// A job runs with no one at the screen: on the offscreen platform, every
// message printed on stderr after the job file's name, its outcome the exit
// status. Some formats a job writes measure text, which needs Qt's fonts.
// Qt is given none of the arguments: a platform named among them is not the
// job's, which never opens a display.
int runJob(char *program, const FileRef &jobFile)
{
    qInstallMessageHandler(dropQtNotes);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char *argv[] = {program, nullptr};
    ProcessMemory::keepFreedMemory();
    QGuiApplication qtApplication(argc, argv);
    Fonts::installSubstitutions();
    ConsoleInteraction console(QStringLiteral("corantine: ") + Text::oneLine(jobFile.path()) + QStringLiteral(": "));
    Interaction::setCurrent(&console);
    const Dictionary preferences = PreferencesFile::readQuietly(PreferencesFile::location()).value_or(Dictionary());
    // The job's messages are the windows' ones, in the language they speak;
    // a script reads the outcome from the exit status, whatever the language.
    QString language;
    DictionaryExtensions::GetString(preferences, QStringLiteral("language"), language);
    if (!language.isEmpty())
        LabelTable::install(LabelTable::programTable(language));
    ExportApplicationFacts facts;
    facts.shortVersion = Version::shortVersion();
    const Preferences stored = JobRunner::preferencesOf(preferences);
    // The outcome keeps the job's titles: the process ends without freeing them.
    const JobRunner::Outcome outcome = JobRunner(facts, stored).run(JobFile::open(jobFile));
    // Every file of the job is written and closed: tearing the application
    // down would only load the font configuration to free it again.
    std::fflush(nullptr);
    std::_Exit(outcome.exit);
}

} // namespace

int main(int argc, char **argv)
{
    // Past a file-size limit a write fails with EFBIG and goes the way of
    // every failed save, instead of the signal ending the program and every
    // window's unsaved work with it.
    std::signal(SIGXFSZ, SIG_IGN);
    QList<QByteArray> raw;
    for (int i = 1; i < argc; ++i)
        raw.append(QByteArray(argv[i]));
    // Wrong arguments are said without a display: they are read before one is opened.
    const CommandLine line = CommandLine::parse(raw);
    if (!line.error.isEmpty())
        return usageError(line.error);
    if (line.runsJob())
        return runJob(argv[0], line.job);

    // Qt takes the thread that first touches it for its main thread: no
    // worker may run before the application object is made here.
    QApplication qtApplication(argc, argv);
    Fonts::prepareInBackground();
    // The program's own table is compiled in; a language file beside the
    // program is read while the windows' pieces are made.
    if (!x_langxml::isCompiledIn())
        LabelTable::prepareInBackground(&x_langxml::langxml, &PreferencesFile::language);
    QApplication::setApplicationName(QStringLiteral("Corantine"));
    QApplication::setApplicationVersion(App::longVersion());
    Fonts::installSubstitutions();

    WidgetInteraction interaction;
    Interaction::setCurrent(&interaction);
    SystemKeyState keys;
    KeyState::setCurrent(&keys);
    XTestKeyPoster keyPoster;
    KeyPoster::setCurrent(&keyPoster);
    // The order hears from the window system which window gets input from the first window on.
    WindowOrder::instance();

    FileTypes::Initialize();
    App app;
    app.setDocumentWindowFactory([] { return new Main; });
    app.ApplicationAddMenuHandlers();
    ExportWindow::bindMenuItems(app);
    TitleListConverterWindow::bindMenuItems(app);
    SpottingWindow::bindMenuItems(app);
    PreflightWindow::bindMenuItems(app);
    StyleWindow::bindMenuItems(app);
    AvidHelperTool::bindMenuItems(app);
    app.start(line.files);
    // Most sessions open a movie: its engine loads once the first windows are
    // up (loading it beside them would hold back their own library loads).
    QTimer::singleShot(1000, [] { MovieModule::loadInBackground(); });
    const int status = QApplication::exec();
    Fonts::finishPreparing();
    return ProgramEnd::finish(status);
}
