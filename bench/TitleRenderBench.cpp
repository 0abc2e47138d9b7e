/*
 * Times the rendering of one fixed title, at two standards on a single thread and at PAL on
 * several threads at once. The single-thread cases prepare style, picture and mask before the
 * timed loop, so only rendering counts. The threaded case starts its workers and builds their
 * pictures inside the loop, so that cost is part of its figure; its threads share just a const
 * style, which each clones before rendering.
 */
#include "platform/Picture.h"
#include "style/RenderedBlock.h"
#include "style/Subtitle.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

const QString title = QStringLiteral("The quick brown <i>fox jumps</i> over\rthe lazy dog, twice");

// A style as documents use it: the standard's defaults with a soft shadow.
struct BenchStyle : Subtitle {
    explicit BenchStyle(const QString &standard) : Subtitle(standard)
    {
        shadowalpha = 0.5;
        shadowsoft = 2;
        // Relies on the base constructor having set height for the standard: a height of 576 gives
        // a size of 36.
        size = height / 16;
    }
};

void renderOne(benchmark::State &state, const QString &standard)
{
    BenchStyle style(standard);
    Picture picture(style.width, style.height);
    Picture mask(style.width, style.height, Picture::Kind::Grey);
    for (auto _ : state) {
        style.render(title, picture, mask);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}

void BM_RenderPAL(benchmark::State &state) { renderOne(state, QStringLiteral("PAL")); }
void BM_RenderHD1080(benchmark::State &state) { renderOne(state, QStringLiteral("HD 1080p")); }

// Titles per second with one style clone and one picture pair per thread,
// as the picture export runs them.
void BM_RenderPALTitlesOnThreads(benchmark::State &state)
{
    const int threads = int(state.range(0));
    const int titlesPerThread = 16;
    const BenchStyle style(QStringLiteral("PAL"));
    for (auto _ : state) {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&style] {
                Subtitle own;
                own.clone(style);
                Picture picture(own.width, own.height);
                Picture mask(own.width, own.height, Picture::Kind::Grey);
                for (int i = 0; i < titlesPerThread; ++i)
                    own.render(title, picture, mask);
            });
        // Joining inside the loop makes an iteration last until the slowest worker is done;
        // destroying a std::thread still joinable would end the process.
        for (auto &worker : workers)
            worker.join();
    }
    // The value is the titles of one iteration; the library multiplies it by the iterations and
    // divides by the time. With 4 threads that is 64 titles, so 10 iterations in 2 seconds show
    // 320 titles/s.
    state.counters["titles/s"] = benchmark::Counter(double(threads) * titlesPerThread,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_RenderPAL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderHD1080)->Unit(benchmark::kMillisecond);
// Real time is needed because the work runs in the workers, while the measuring thread mostly
// waits in join. hardware_concurrency may return 0 when the count is unknown, hence the floor of
// 1.
BENCHMARK(BM_RenderPALTitlesOnThreads)
    ->Arg(1)->Arg(2)->Arg(int(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)->UseRealTime();
