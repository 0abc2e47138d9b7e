#include "rtf/RTFtext.h"
#include "rtf/RtfParser.h"

#include <benchmark/benchmark.h>

namespace {

// About 1 MB of word-processor RTF: a header with tables, then paragraphs
// mixing plain and italic runs, hex escapes and Unicode escapes.
QByteArray document()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                     "{\\f1\\fswiss\\fcharset0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n";
    const QByteArray paragraph =
        "\\pard\\plain\\f0\\fs24 00:01:02:03 The quick brown fox jumps {\\i over the lazy} dog, "
        "caf\\'e9 na\\'efve \\u8212\\'97 {\\b\\cf2 \\u1055?\\u1088?\\u1080?} and \\ldblquote more\\rdblquote .\\par\n";
    while (rtf.size() < 1024 * 1024)
        rtf += paragraph;
    return rtf + "}";
}

// Parses the RTF into text with an italic map, once per iteration.
void parseEachIteration(benchmark::State &state, const QByteArray &rtf)
{
    for (auto _ : state) {
        RtfParser parser;
        parser.SetInstalledFonts([](const QString &) { return true; });
        RTFtext target;
        parser.Parse(rtf, target);
        benchmark::DoNotOptimize(target.italictext.size());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void ParseRtfToTextWithItalicMap(benchmark::State &state)
{
    parseEachIteration(state, document());
}

// A stylesheet whose style 1000 lies at the end of a chain of range(0)
// styles, each based on the next lower number (222 stands for no base and is
// left out), then \s1000 used range(1) times: 0.9 MB at 1,000 styles and
// 100,000 uses. The time per byte stays the same as the chain or the uses grow.
void ParseRtfStyleChainUsedOften(benchmark::State &state)
{
    QList<int> chain;
    for (int n = 1000; chain.size() < state.range(0); --n) {
        if (n != 222)
            chain.prepend(n);
    }
    QByteArray rtf = "{\\rtf1\\ansi{\\stylesheet{\\s" + QByteArray::number(chain.first()) + "\\i S;}";
    for (qsizetype i = 1; i < chain.size(); ++i)
        rtf += "{\\s" + QByteArray::number(chain[i]) + "\\sbasedon" + QByteArray::number(chain[i - 1]) + "\\fs"
            + QByteArray::number(20 + i % 9) + " S;}";
    rtf += "}";
    for (int i = 0; i < state.range(1); ++i)
        rtf += "\\s1000 x";
    parseEachIteration(state, rtf + "}");
}

} // namespace

BENCHMARK(ParseRtfStyleChainUsedOften)
    ->Args({10, 100000})
    ->Args({1000, 10000})
    ->Args({1000, 100000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ParseRtfToTextWithItalicMap)->Unit(benchmark::kMillisecond);
