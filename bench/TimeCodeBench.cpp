/*
 * Times single timecode conversions between text, labels and frame counts, first with TimeCode and
 * then with TimeCodeOld. Each function sets up its own object ahead of the timed loop and reuses
 * it inside, so the setup is not measured and no benchmark depends on another. Results go to
 * DoNotOptimize, which keeps the compiler from dropping the work.
 */
#include "timecode/TimeCode.h"
#include "timecode/TimeCodeOld.h"

#include <benchmark/benchmark.h>

namespace {

// Frame counts spread over a day, so that every field and the drop-frame
// minutes are exercised.
constexpr qint32 kStride = 7919;

void TimeCode_SetText(benchmark::State &state)
{
    TimeCode tc;
    tc.SetFps(QStringLiteral("29.97 DF"), false);
    const QString text = QStringLiteral("01:23:45;12");
    for (auto _ : state) {
        tc.SetText(text);
        benchmark::DoNotOptimize(tc.GetFrames());
    }
}
BENCHMARK(TimeCode_SetText);

void TimeCode_GetText(benchmark::State &state)
{
    TimeCode tc;
    tc.SetFps(QStringLiteral("29.97 DF"), false);
    qint32 n = 0;
    for (auto _ : state) {
        tc.SetFrames(n += kStride);
        benchmark::DoNotOptimize(tc.GetText());
    }
}
BENCHMARK(TimeCode_GetText);

void TimeCode_IsTCText(benchmark::State &state)
{
    TimeCode tc;
    const QString text = QStringLiteral("01:23:45:12");
    for (auto _ : state)
        benchmark::DoNotOptimize(tc.IsTC(text));
}
BENCHMARK(TimeCode_IsTCText);

void TimeCode_LabelRoundTrip(benchmark::State &state)
{
    TimeCode tc;
    tc.SetFps(QStringLiteral("29.97 DF"), false);
    qint32 n = 0;
    for (auto _ : state) {
        tc.SetFrames(n += kStride);
        tc.SetTC(tc.GetTC());
        benchmark::DoNotOptimize(tc.GetFrames());
    }
}
BENCHMARK(TimeCode_LabelRoundTrip);

void TimeCodeOld_FramesToTC(benchmark::State &state)
{
    // Benchmark arguments are integers, so the rate comes in hundredths: 2997 gives 29.97.
    TimeCodeOld tc(state.range(0) / 100.0);
    qint32 n = 0;
    for (auto _ : state) {
        // The remainder keeps n between 0 and 1999999 however long the run; at 25 frames a second
        // the top is about 22 hours, still within one day.
        n = (n + kStride) % 2000000;
        benchmark::DoNotOptimize(tc.FramesToTC(n));
    }
}
BENCHMARK(TimeCodeOld_FramesToTC)->Arg(2500)->Arg(2997);

void TimeCodeOld_TCtoFrames(benchmark::State &state)
{
    TimeCodeOld tc(state.range(0) / 100.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(tc.TCtoFrames(12345612));
}
BENCHMARK(TimeCodeOld_TCtoFrames)->Arg(2500)->Arg(2997);

} // namespace
