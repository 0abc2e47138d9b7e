// The fuzz driver: libFuzzer on one harness of the table.
//   corantine_fuzz --list                 the harnesses' names
//   corantine_fuzz --seeds NAME FOLDER    copies the harness's seed files into FOLDER
//   corantine_fuzz NAME [libFuzzer options and corpus folders]
#include "FuzzTarget.h"
#include "SilentInteraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerRunDriver(int *argc, char ***argv,
                                   int (*callback)(const uint8_t *data, size_t size));

namespace {

const FuzzTarget *target = nullptr;

int runOne(const uint8_t *data, size_t size)
{
    const QString broken =
        target->run(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "==%s== invariant broken: %s\n", target->name, qPrintable(broken));
        std::abort(); // libFuzzer keeps the input as a crash
    }
    return 0;
}

int copySeeds(const FuzzTarget &seeded, const QString &folder)
{
    QDir().mkpath(folder);
    int n = 0;
    for (const QString &file : seedFiles(seeded, QStringLiteral(CORANTINE_FIXTURES))) {
        for (const QByteArray &input : seedInputs(seeded, file)) {
            QFile copy(QDir(folder).filePath(QString::number(++n) + u'-' + QFileInfo(file).fileName()));
            if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(input) != input.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(copy.fileName()));
                return 1;
            }
        }
    }
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: corantine_fuzz --list | --seeds NAME FOLDER | NAME [libFuzzer arguments]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "--list") {
        for (const FuzzTarget &t : fuzzTargets())
            std::printf("%s\n", t.name);
        return 0;
    }
    if (argc == 4 && QByteArray(argv[1]) == "--seeds") {
        const FuzzTarget *seeded = findFuzzTarget(QString::fromLocal8Bit(argv[2]));
        return seeded ? copySeeds(*seeded, QString::fromLocal8Bit(argv[3])) : usage();
    }
    // libFuzzer runs itself again for -minimize_crash, -fork and -jobs, with
    // its own arguments only: the harness's name then comes from the
    // environment the first run set.
    int first = 2;
    if (argc >= 2)
        target = findFuzzTarget(QString::fromLocal8Bit(argv[1]));
    if (!target) {
        target = findFuzzTarget(QString::fromLocal8Bit(qgetenv("CORANTINE_FUZZ_HARNESS")));
        first = 1;
    }
    if (!target)
        return usage();
    qputenv("CORANTINE_FUZZ_HARNESS", target->name);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    SilentInteraction silent;
    Interaction::setCurrent(&silent);

    // libFuzzer's own arguments: everything after the harness's name.
    std::vector<char *> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + first, argv + argc);
    int count = int(arguments.size());
    char **values = arguments.data();
    return LLVMFuzzerRunDriver(&count, &values, runOne);
}
