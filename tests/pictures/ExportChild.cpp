// A picture export as a whole process, for tests that run one under limits
// the test process itself must not take on (few descriptors): the titles
// "Title 1" ... in the default style, written into FOLDER with the prefix "t".
// Usage: corantine_export_child FOLDER FORMAT TITLES THREADS
// Prints "written N" when every title was written (status 0), else the
// run's first reason (status 1); status 2 for arguments it cannot use.
#include "pictures/PictureExportRun.h"
#include "pictures/PictureFormat.h"
#include "platform/CancelToken.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "style/Subtitle.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Fonts::installSubstitutions();
    const QStringList arguments = app.arguments();
    const PictureFormat *format = PictureFormat::find(arguments.value(2));
    const int count = arguments.value(3).toInt();
    const int threads = arguments.value(4).toInt();
    if (arguments.size() != 5 || !format || count <= 0 || threads <= 0) {
        std::fprintf(stderr, "usage: %s FOLDER FORMAT TITLES THREADS\n", argv[0]);
        return 2;
    }

    // A whole PAL frame: Qt works on pictures of that size on threads of
    // its own, where it does, as it would in an export of the program's.
    const auto style = std::make_shared<Subtitle>();
    QList<PictureExportTitle> titles;
    for (int n = 1; n <= count; ++n)
        titles.append({n, QStringLiteral("Title %1").arg(n), QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), style});

    PictureExportRun run(*format, FileRef(arguments[1]), QStringLiteral("t"), QStringLiteral(".tif"),
                         QStringLiteral(".pct"));
    run.setThreadCount(threads);
    const CancelToken cancel;
    const PictureExportRun::Result result = run.run(titles, cancel, nullptr, Clock::current());
    if (result.exported.size() == count) {
        std::printf("written %d\n", count);
        return 0;
    }
    std::printf("%s\n", qPrintable(result.firstReason()));
    return 1;
}
