#include "app/App.h"
#include "app/CommandLine.h"
#include "app/FileTypes.h"
#include "document/Main.h"
#include "export/ExportWindow.h"
#include "platform/Fonts.h"
#include "platform/SystemKeyState.h"
#include "platform/WidgetInteraction.h"

#include <QApplication>

#include <cstdio>

namespace {

// A job runs without a user, so it is refused before anything needs a display.
int refuseJob(const FileRef &job)
{
    std::fprintf(stderr, "corantine: cannot run the job file %s: this version has no batch job runner\n",
                 qPrintable(job.path()));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw.append(QString::fromLocal8Bit(argv[i]));
    if (raw.contains(QStringLiteral("--job"))) {
        const CommandLine jobLine = CommandLine::parse(raw);
        if (jobLine.error.isEmpty())
            return refuseJob(jobLine.job);
    }

    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corantine"));
    QApplication::setApplicationVersion(App::longVersion());
    Fonts::installSubstitutions();

    WidgetInteraction interaction;
    Interaction::setCurrent(&interaction);
    SystemKeyState keys;
    KeyState::setCurrent(&keys);

    const CommandLine line = CommandLine::parse(QApplication::arguments().mid(1));
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "corantine: %s\nusage: corantine [FILE...] | corantine --job FILE\n",
                     qPrintable(line.error));
        return 2;
    }
    if (!line.job.isNull())
        return refuseJob(line.job);

    FileTypes::Initialize();
    App app;
    app.setDocumentWindowFactory([] { return new Main; });
    app.ApplicationAddMenuHandlers();
    ExportWindow::bindMenuItems(app);
    app.start(line.files);
    return QApplication::exec();
}
