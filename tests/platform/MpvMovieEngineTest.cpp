/*
 * Checks movie probing, positioning, playing and sound reading on two small movies, with ffmpeg's
 * own decoding as the measure for pictures and sound. The parameterised tests run once for each
 * movie. Those on pictures and playing open it in the engine, and where the picture matters they
 * call settle before looking at the current frame, because positioning finishes later than the
 * call that asks for it. A last test checks that files that are no movies are refused and leave
 * the open movie alone.
 */
#include "OutsideTools.h"
#include "platform/FfmpegOracle.h"
#include "TestEnvironment.h"

#include "platform/MovieProbe.h"
#include "platform/MovieSound.h"
#include "platform/MpvMovieEngine.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Fixture {
    const char *name;
    double fps;
    int frames;
    double duration;
};

// The durations follow from the frames: 50 / 25 is 2.0 s, and 60 * 1001 / 30000 is 2.002 s.
const Fixture kFixtures[] = {
    {"movie/pattern25.mov", 25.0, 50, 2.0},
    {"movie/pattern2997.mov", 30000.0 / 1001.0, 60, 2.002},
};

QString path(const Fixture &f) { return TestEnvironment::fixture(QString::fromLatin1(f.name)); }

// Waits until the engine shows the frame of its last positioning.
bool settle(MpvMovieEngine &engine)
{
    // Both conditions are needed: during a seek the current frame can still be the one from
    // before. The wait handles events meanwhile and gives false after 5 seconds.
    return QTest::qWaitFor([&] { return !engine.isSeeking() && !engine.currentFrame().isNull(); }, 5000);
}

class MpvMovieEngineTest : public ::testing::TestWithParam<Fixture> {
protected:
    // GoogleTest makes a new fixture object for each test, so no movie, position or rate carries
    // over from one to the next.
    MpvMovieEngine engine{MpvMovieEngine::Options{false}};
};

TEST_P(MpvMovieEngineTest, ProbeGivesSizeDurationAndRate)
{
    const MovieInfo info = MovieProbe::probe(path(GetParam()));
    ASSERT_TRUE(info.ok) << info.problem.toStdString();
    EXPECT_EQ(info.naturalSize, QSize(160, 120));
    EXPECT_NEAR(info.duration, GetParam().duration, 1e-9);
    EXPECT_NEAR(info.frameRate, GetParam().fps, 1e-9);
    EXPECT_TRUE(info.hasSound);
}

TEST_P(MpvMovieEngineTest, PositionsOnTheFrameThatContainsTheTime)
{
    SKIP_WITHOUT("ffmpeg");
    const Fixture f = GetParam();
    const QList<QImage> oracle = FfmpegOracle::frames(path(f), QSize(160, 120));
    ASSERT_EQ(oracle.size(), f.frames);
    ASSERT_TRUE(engine.open(path(f)));
    EXPECT_EQ(engine.naturalSize(), QSize(160, 120));
    EXPECT_NEAR(engine.duration(), f.duration, 1e-9);
    ASSERT_TRUE(settle(engine));
    // The picture shown is identified by the number of the ffmpeg frame nearest to it, so it need
    // not match that frame bit for bit.
    EXPECT_EQ(FfmpegOracle::closest(oracle, engine.currentFrame()), 0);

    struct Case {
        double time;
        int frame;
    };
    // At 25 frames a second a frame lasts 0.04 s: 0.68 s is the start of frame 17, 0.94 s lies
    // inside frame 23, and 1.2399 s still belongs to frame 30.
    const double frame = 1 / f.fps;
    const Case cases[] = {
        {17 * frame, 17},               // a frame's exact start
        {(23 + 0.5) * frame, 23},       // inside a frame
        {31 * frame - 1e-4, 30},        // just before the next frame
        {3 * frame, 3},                 // backward, across key frames
        {f.duration, f.frames - 1},     // the end shows the last frame
        {-1, 0},                        // before the start: the first
    };
    for (const Case &c : cases) {
        engine.setPosition(c.time);
        // The position is limited to the movie and reads back at once, before the frame has
        // arrived: -1 reads as 0.
        EXPECT_EQ(engine.position(), std::clamp(c.time, 0.0, engine.duration())) << c.time;
        ASSERT_TRUE(settle(engine));
        EXPECT_EQ(FfmpegOracle::closest(oracle, engine.currentFrame()), c.frame) << "at " << c.time;
    }
}

TEST_P(MpvMovieEngineTest, FrameStepsShowEachFrameInTurn)
{
    SKIP_WITHOUT("ffmpeg");
    const Fixture f = GetParam();
    const QList<QImage> oracle = FfmpegOracle::frames(path(f), QSize(160, 120));
    ASSERT_TRUE(engine.open(path(f)));
    // The extra millisecond keeps each time inside its frame, so rounding in the sums cannot fall
    // back to the frame before. At 25 frames a second the times run 0.321, 0.361 and so on, for
    // frames 8 to 19.
    const double start = 8.0 / f.fps + 0.001;
    for (int step = 0; step < 12; ++step) {
        engine.setPosition(start + step / f.fps);
        ASSERT_TRUE(settle(engine));
        EXPECT_EQ(FfmpegOracle::closest(oracle, engine.currentFrame()), 8 + step);
        // The nearest frame could still be a poor match, so the difference itself is limited too.
        EXPECT_LT(FfmpegOracle::difference(oracle[8 + step], engine.currentFrame()), 8.0);
    }
}

TEST_P(MpvMovieEngineTest, PlaysToTheEndAndStops)
{
    ASSERT_TRUE(engine.open(path(GetParam())));
    ASSERT_TRUE(settle(engine));
    engine.setPosition(engine.duration() - 0.3);
    // Both spies must exist before the rate is set, since the started signal is expected by the
    // time setRate returns.
    QSignalSpy started(&engine, &MovieEngine::started);
    QSignalSpy stopped(&engine, &MovieEngine::stopped);
    engine.setRate(2);
    EXPECT_EQ(engine.rate(), 2);
    EXPECT_EQ(started.count(), 1);
    // At double rate the last 0.3 s take about 0.15 s, so the wait has plenty to spare.
    ASSERT_TRUE(stopped.wait(5000));
    EXPECT_EQ(engine.rate(), 0);
    EXPECT_EQ(engine.position(), engine.duration());
}

TEST_P(MpvMovieEngineTest, PlaysBackwardAtMinusOneAndMinusTwo)
{
    ASSERT_TRUE(engine.open(path(GetParam())));
    ASSERT_TRUE(settle(engine));
    for (const double rate : {-1.0, -2.0}) {
        // The second rate begins with the engine stopped at 0, where the first one left it, so the
        // position has to be set again.
        engine.setPosition(1.8);
        QSignalSpy stopped(&engine, &MovieEngine::stopped);
        QElapsedTimer clock;
        clock.start();
        engine.play();
        engine.setRate(rate);
        EXPECT_EQ(engine.rate(), rate);
        QTest::qWait(300);
        // The position is read before the clock, so the expected distance covers at least the time
        // the movie had. At rate -2 and 300 ms that is about 0.6 s, and a move of up to 0.7 s
        // passes.
        const double moved = 1.8 - engine.position();
        const double expected = -rate * clock.elapsed() / 1000.0;
        // Back, and never faster than its rate; a slow machine plays slower.
        EXPECT_GT(moved, 0) << rate;
        EXPECT_LT(moved, expected + 0.1) << rate;
        // It runs on to the start and stops there.
        ASSERT_TRUE(stopped.wait(60000));
        EXPECT_EQ(engine.position(), 0);
        EXPECT_EQ(engine.rate(), 0);
    }
}

TEST_P(MpvMovieEngineTest, PlayingASelectionStopsAtItsEnd)
{
    ASSERT_TRUE(engine.open(path(GetParam())));
    ASSERT_TRUE(settle(engine));
    engine.setSelStart(0.4);
    engine.setSelLength(0.2);
    engine.setPlaySelection(true);
    QSignalSpy stopped(&engine, &MovieEngine::stopped);
    engine.play();
    ASSERT_TRUE(stopped.wait(5000));
    // The selection ends at 0.4 + 0.2 = 0.6 s. The stop may come a little late, but never early.
    EXPECT_GE(engine.position(), 0.6);
    EXPECT_LT(engine.position(), 0.8);
}

TEST_P(MpvMovieEngineTest, SoundEqualsFfmpegsOwnDecode)
{
    SKIP_WITHOUT("ffmpeg");
    const QString file = path(GetParam());
    // The second start lies in the middle of the movie, so reading from a position is compared as
    // well as reading from the beginning.
    for (const double start : {0.0, 1.0}) {
        const std::optional<QByteArray> ours = MovieSound::read(file, start, 72);
        ASSERT_TRUE(ours.has_value());
        const QByteArray theirs = FfmpegOracle::sound(file, start, 72);
        ASSERT_FALSE(theirs.isEmpty());
        EXPECT_EQ(ours->size(), theirs.size()) << start;
        EXPECT_TRUE(*ours == theirs) << start;
    }
}

// The frame count makes the test names, 50frames and 60frames; a further movie needs a count of
// its own, as names must not repeat.
INSTANTIATE_TEST_SUITE_P(Fixtures, MpvMovieEngineTest, ::testing::ValuesIn(kFixtures),
                         [](const auto &info) { return std::to_string(info.param.frames) + "frames"; });

TEST(MovieProbe, RefusesWhatIsNoMovie)
{
    QTemporaryDir folder;
    // The name ends in .mov although the content is text, so the refusal has to come from the
    // content.
    const QString text = folder.filePath(QStringLiteral("notes.mov"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some words, not a movie\n");
    file.close();
    const QString smil = folder.filePath(QStringLiteral("show.xml"));
    QFile presentation(smil);
    ASSERT_TRUE(presentation.open(QIODevice::WriteOnly));
    presentation.write("<?xml version=\"1.0\"?>\n<smil><body/></smil>\n");
    presentation.close();

    for (const QString &refused : {text, smil, folder.filePath(QStringLiteral("gone.mov"))}) {
        const MovieInfo info = MovieProbe::probe(refused);
        EXPECT_FALSE(info.ok);
        EXPECT_FALSE(info.problem.isEmpty());
    }
    // A SMIL presentation is named as such in its problem, not merely refused.
    EXPECT_TRUE(MovieProbe::probe(smil).problem.contains(QStringLiteral("SMIL")));

    MpvMovieEngine engine{MpvMovieEngine::Options{false}};
    ASSERT_TRUE(engine.open(TestEnvironment::fixture(QStringLiteral("movie/pattern25.mov"))));
    EXPECT_FALSE(engine.open(text));
    EXPECT_TRUE(engine.hasMovie()); // the earlier movie stays
    EXPECT_EQ(engine.problem(), MovieProbe::probe(text).problem);
    EXPECT_FALSE(MovieSound::read(text, 0, 1).has_value());
}

} // namespace
