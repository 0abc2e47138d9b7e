// A picture export as a whole process, for bench/compare-export.sh: the
// benchmark document's titles written as pictures into a folder.
// Usage: corantine_export_pictures FOLDER [FORMAT] [TITLES] [THREADS]
// (PNG, 500 PAL titles and every core by default).
#include "DocumentTitles.h"

#include "pictures/PictureExportRun.h"
#include "pictures/PictureFormat.h"
#include "platform/CancelToken.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"

#include <QGuiApplication>
#include <QThread>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    // Past a file-size limit a write fails and the run says so, as the
    // program does, instead of the signal ending the process mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Fonts::installSubstitutions();
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [FORMAT] [TITLES] [THREADS]\n", argv[0]);
        return 2;
    }
    const QString formatName = arguments.value(2, QStringLiteral("PNG"));
    const PictureFormat *format = PictureFormat::find(formatName);
    const int count = arguments.value(3, QStringLiteral("500")).toInt();
    const int threads = arguments.value(4, QString::number(QThread::idealThreadCount())).toInt();
    if (!format || count <= 0 || threads <= 0) {
        std::fprintf(stderr, "unknown format or bad count\n");
        return 2;
    }

    PictureExportRun run(*format, FileRef(arguments[1]), QString(), QStringLiteral(".tif"),
                         QStringLiteral(".pct"));
    run.setThreadCount(threads);
    const CancelToken cancel;
    const PictureExportRun::Result result =
        run.run(BenchDocument::documentTitles(QStringLiteral("PAL"), count), cancel, nullptr,
                Clock::current());
    if (result.exported.size() != count) {
        std::fprintf(stderr, "%d of %d titles written: %s\n", int(result.exported.size()), count,
                     qPrintable(result.firstReason().replace(QStringLiteral("\n\n"), QStringLiteral(": "))));
        return 1;
    }
    return 0;
}
