#include "movie/BetterMoviePlayer.h"
#include "movie/WaveformBlock.h"
#include "platform/MovieModule.h"
#include "platform/MovieSound.h"
#include "platform/MpvMovieEngine.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

const QString kMovie = QStringLiteral(CORANTINE_FIXTURES "/movie/pattern25.mov");

// Runs the event loop until the condition holds (checked every millisecond),
// for at most a minute: false when it did not come to hold, which ends the
// benchmark with an error.
bool waitFor(benchmark::State &state, const std::function<bool()> &done)
{
    const QDeadlineTimer limit(60000);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || limit.hasExpired())
            loop.quit();
    });
    poll.start(1);
    if (!done())
        loop.exec();
    if (done())
        return true;
    state.SkipWithError("the movie showed no frame within a minute");
    return false;
}

bool shown(const MpvMovieEngine &engine)
{
    return !engine.isSeeking() && !engine.currentFrame().isNull();
}

void BM_OpenMovieAndShowFirstFrame(benchmark::State &state)
{
    MpvMovieEngine engine(MpvMovieEngine::Options{false});
    for (auto _ : state) {
        engine.close();
        engine.open(kMovie);
        if (!waitFor(state, [&] { return shown(engine); }))
            return;
    }
}
BENCHMARK(BM_OpenMovieAndShowFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first frame of the movie that CORANTINE_BENCH_MOVIE names, once, as a
// fresh process shows it: mpv starts, the movie opens and its first frame is
// in the engine. The argument says whether the movie module loads in the
// time measured (1) or before, as the program loads it while its first
// window shows (0). bench/first-frame.sh runs it in fresh processes.
void BM_FirstFrameInAFreshProcess(benchmark::State &state)
{
    const QString movie = qEnvironmentVariable("CORANTINE_BENCH_MOVIE");
    if (movie.isEmpty()) {
        state.SkipWithError("set CORANTINE_BENCH_MOVIE (bench/first-frame.sh does)");
        return;
    }
    if (state.range(0) == 0 && !MovieModule::api()) {
        state.SkipWithError(MovieModule::problem().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        MpvMovieEngine engine(MpvMovieEngine::Options{false});
        if (!engine.open(movie)) {
            state.SkipWithError(engine.problem().toStdString().c_str());
            return;
        }
        if (!waitFor(state, [&] { return shown(engine); }))
            return;
    }
}
BENCHMARK(BM_FirstFrameInAFreshProcess)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One press of the right arrow: the frame plays with sound, then the next frame shows.
void BM_JogOneFrameWithSound(benchmark::State &state)
{
    auto *engine = new MpvMovieEngine(MpvMovieEngine::Options{false});
    BetterMoviePlayer player(engine);
    player.framerate = 25;
    player.openMovie(kMovie);
    if (!waitFor(state, [&] { return shown(*engine); }))
        return;
    for (auto _ : state) {
        if (player.Position() > 1.5)
            player.setPositionValue(0);
        player.Keydown(QStringLiteral("\x1d"));
        if (!waitFor(state, [&] { return !player.isJogging() && shown(*engine); }))
            return;
    }
}
BENCHMARK(BM_JogOneFrameWithSound)->Unit(benchmark::kMillisecond)->UseRealTime();

// A silent step: positioning one frame on until that frame shows.
void BM_StepOneFrame(benchmark::State &state)
{
    MpvMovieEngine engine(MpvMovieEngine::Options{false});
    engine.open(kMovie);
    if (!waitFor(state, [&] { return shown(engine); }))
        return;
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % 50;
        engine.setPosition(frame / 25.0);
        if (!waitFor(state, [&] { return shown(engine); }))
            return;
    }
}
BENCHMARK(BM_StepOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReduceWaveformBlock72s(benchmark::State &state)
{
    QByteArray raw(72 * 176400, 0);
    for (qsizetype i = 0; i < raw.size(); ++i)
        raw[i] = char(i * 7);
    for (auto _ : state) {
        qint32 largest = 0;
        benchmark::DoNotOptimize(WaveformBlock::build(raw, largest));
    }
}
BENCHMARK(BM_ReduceWaveformBlock72s)->Unit(benchmark::kMillisecond);

// Reading 72 seconds of AAC sound from a movie and reducing it to a block.
void BM_DecodeAndBuildWaveformBlock72s(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString movie = folder.filePath(QStringLiteral("long.mov"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-nostdin", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=100",
                  "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=100", "-ac", "2",
                  "-c:v", "mpeg4", "-q:v", "20", "-c:a", "aac", "-b:a", "96k", movie});
    ffmpeg.waitForFinished(120000);
    if (!QFile::exists(movie)) {
        state.SkipWithError("ffmpeg could not make the movie");
        return;
    }
    for (auto _ : state) {
        qint32 largest = 0;
        const std::optional<QByteArray> raw = MovieSound::read(movie, 24, 72);
        benchmark::DoNotOptimize(WaveformBlock::build(raw.value_or(QByteArray()), largest));
    }
}
BENCHMARK(BM_DecodeAndBuildWaveformBlock72s)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
