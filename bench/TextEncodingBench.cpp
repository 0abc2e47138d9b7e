#include "platform/TextEncoding.h"

#include <benchmark/benchmark.h>

namespace {

// Bytes of range(0) length, repeating the pattern.
QByteArray repeated(const QByteArray &pattern, qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size)
        bytes += pattern;
    bytes.truncate(size);
    return bytes;
}

// A SubRip entry as a Latin-1 file has it: its accents are no UTF-8, and
// in Shift_JIS each is a lead byte that its next byte may or may not end.
const QByteArray latinEntry = "12\r\n00:01:02,000 --> 00:01:04,500\r\nCaf\xE9 \xE0 la cr\xE8me, d\xE9j\xE0 vu\r\n\r\n";

void decodeAs(benchmark::State &state, const char *encoding, const QByteArray &pattern)
{
    const TextEncoding decoder = TextEncoding::named(QString::fromLatin1(encoding));
    const QByteArray bytes = repeated(pattern, state.range(0));
    qsizetype replaced = 0;
    for (auto _ : state) {
        const QString text = decoder.decode(bytes, &replaced);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetComplexityN(bytes.size());
    state.counters["replaced"] = double(replaced);
}

// Time grows with the size alone, however many bytes are faulty: the
// fitted complexity is O(N) and the time per byte the same at 1 and 8 MB.
void TextEncoding_InvalidUtf8(benchmark::State &state)
{
    decodeAs(state, "UTF-8", "\xFF");
}

void TextEncoding_Latin1AsUtf8(benchmark::State &state)
{
    decodeAs(state, "UTF-8", latinEntry);
}

void TextEncoding_Latin1AsShiftJis(benchmark::State &state)
{
    decodeAs(state, "DOS Japanese", latinEntry);
}

} // namespace

constexpr qint64 kMegabyte = 1024 * 1024;

BENCHMARK(TextEncoding_InvalidUtf8)->RangeMultiplier(2)->Range(kMegabyte, 8 * kMegabyte)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(TextEncoding_Latin1AsUtf8)->RangeMultiplier(2)->Range(kMegabyte, 8 * kMegabyte)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(TextEncoding_Latin1AsShiftJis)->RangeMultiplier(2)->Range(kMegabyte, 8 * kMegabyte)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
