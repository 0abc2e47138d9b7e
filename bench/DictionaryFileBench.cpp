#include "support/XMLDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

// A dictionary file of one string of range(0) bytes of the character, read
// as a start reads the preferences: every byte looked at once, so that the
// time grows with the size alone, as fast for "é" as the fitted O(N) says
// and not far from ASCII's per byte.
void readStringOf(benchmark::State &state, const char *character)
{
    const QByteArray one(character);
    QByteArray run;
    run.reserve(state.range(0));
    while (run.size() < state.range(0))
        run += one;
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict>\n\t<key>text</key>\n\t<string>" + run
                           + "</string>\n</xmldict>\n";
    run = QByteArray();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.preferences"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the dictionary file");
        return;
    }
    file.close();
    for (auto _ : state) {
        Dictionary read;
        const XMLDictionary::LoadFailure failure = XMLDictionary::ReadXML(read, FileRef(path), 2 * bytes.size());
        if (failure.failed()) {
            state.SkipWithError("the file was not read");
            return;
        }
        benchmark::DoNotOptimize(read.count());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetComplexityN(bytes.size());
}

void DictionaryFile_NonAsciiString(benchmark::State &state)
{
    readStringOf(state, "\xC3\xA9");
}

void DictionaryFile_AsciiString(benchmark::State &state)
{
    readStringOf(state, "e");
}

} // namespace

BENCHMARK(DictionaryFile_NonAsciiString)->RangeMultiplier(2)->Range(kMegabyte, 8 * kMegabyte)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(DictionaryFile_AsciiString)->RangeMultiplier(2)->Range(kMegabyte, 8 * kMegabyte)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
