// One title of many lines read whole, as a user imports it: the readers
// that add a title's lines one by one beside SubRip's, whose converter
// takes them together.
#include "import/ImportSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 40000;

QString textLine(int i)
{
    return QStringLiteral("Line %1 of the one long title").arg(i + 1);
}

// One entry: its number, its timing line, then the 40,000 text lines. No blank line may come
// between them, since in SubRip a blank line ends the entry.
QByteArray subripFile()
{
    QString file = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n");
    for (int i = 0; i < kLines; ++i)
        file += textLine(i) + QStringLiteral("\r\n");
    return file.toUtf8();
}

// Here the timing line follows the text it belongs to, so it is appended after the loop.
QByteArray softniFile()
{
    QString file;
    for (int i = 0; i < kLines; ++i)
        file += textLine(i) + QStringLiteral("\r\n");
    return (file + QStringLiteral("00:00:01.00\\00:00:02.00\r\n")).toUtf8();
}

// Each line is a Text element of its own inside the one Subtitle element, so that all 40,000
// belong to the same title.
QByteArray dlpCinemaFile()
{
    QString file = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DCSubtitle Version=\"1.0\">"
                                  "<Font Italic=\"no\"><Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:000\" "
                                  "TimeOut=\"00:00:02:000\">\n");
    for (int i = 0; i < kLines; ++i)
        file += QStringLiteral("<Text>") + textLine(i) + QStringLiteral("</Text>\n");
    return (file + QStringLiteral("</Subtitle></Font></DCSubtitle>\n")).toUtf8();
}

// The file imported in the format of label, read and decoded as UTF-8.
void importOneLongTitle(benchmark::State &state, const char *label, const char *name, const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0) {
        state.SkipWithError("cannot write the file");
        return;
    }
    // Closing flushes QFile's buffer, so that the import finds the whole file at path.
    file.close();
    // One session serves every pass, with format and encoding set once; each pass imports the same
    // path again, so reading the file is timed along with converting it.
    ImportSession session;
    session.setFormat(QString::fromUtf8(label));
    session.setEncoding(QStringLiteral("UTF-8"));
    for (auto _ : state) {
        const ImportStatus status = session.importFile(FileRef(path));
        benchmark::DoNotOptimize(status.outcome);
        benchmark::DoNotOptimize(session.titlelist().size());
    }
    state.counters["lines"] = kLines;
    // Lines in the list are divided by CR, so there is one more line than there are CRs: 40,000
    // CRs give 40,001. An empty list would count as 1.
    state.counters["listed"] = double(session.titlelist().count(u'\r') + 1);
}

void ImportOneTitle_Subrip40000Lines(benchmark::State &state)
{
    importOneLongTitle(state, "Subrip (.srt)", "long.srt", subripFile());
}
BENCHMARK(ImportOneTitle_Subrip40000Lines)->Unit(benchmark::kMillisecond);

void ImportOneTitle_SoftniSub40000Lines(benchmark::State &state)
{
    importOneLongTitle(state, "SoftNI SUB", "long.sub", softniFile());
}
BENCHMARK(ImportOneTitle_SoftniSub40000Lines)->Unit(benchmark::kMillisecond);

void ImportOneTitle_DlpCinema40000Lines(benchmark::State &state)
{
    importOneLongTitle(state, "DLP Cinema", "long.xml", dlpCinemaFile());
}
BENCHMARK(ImportOneTitle_DlpCinema40000Lines)->Unit(benchmark::kMillisecond);

} // namespace
