/*
 * Plays two movie fixtures through the player on a real mpv engine and checks positions, pictures
 * and sound against what ffmpeg decodes from the same files. Key steps take time to finish, so the
 * key test waits in settle() before it reads anything back. The keyboard is a scripted one,
 * installed for the length of a test.
 */
#include "OutsideTools.h"
#include "platform/FfmpegOracle.h"
#include "TestEnvironment.h"

#include "movie/BetterMoviePlayer.h"
#include "movie/WaveformBlock.h"
#include "platform/MpvMovieEngine.h"
#include "platform/ScriptedKeyState.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    double framerate;
};

class MoviePlayerOnMpvTest : public ::testing::TestWithParam<Case> {
protected:
    MoviePlayerOnMpvTest() : engine(new MpvMovieEngine(MpvMovieEngine::Options{false})), player(engine)
    {
        previousKeys = KeyState::setCurrent(&keys);
        path = TestEnvironment::fixture(QString::fromLatin1(GetParam().name));
        player.framerate = GetParam().framerate;
    }
    // The body runs before the members are destroyed, so the global key state stops pointing at
    // keys while keys still exists.
    ~MoviePlayerOnMpvTest() override { KeyState::setCurrent(previousKeys); }

    bool settle()
    {
        return QTest::qWaitFor([&] { return !player.isJogging() && !engine->isSeeking()
                                            && !engine->currentFrame().isNull(); }, 5000);
    }

    ScriptedKeyState keys;
    KeyState *previousKeys = nullptr;
    MpvMovieEngine *engine;
    BetterMoviePlayer player;
    QString path;
};

TEST_P(MoviePlayerOnMpvTest, ArrowKeysStepFrameByFrame)
{
    SKIP_WITHOUT("ffmpeg");
    const QList<QImage> oracle = FfmpegOracle::frames(path, QSize(160, 120));
    ASSERT_TRUE(player.openMovie(path));
    // One millisecond into frame 10, 0.401 s at 25 frames a second, so rounding cannot land on
    // frame 9. The positions below are counted from the start read back.
    player.SetPosition(10 / player.framerate + 0.001);
    ASSERT_TRUE(settle());
    const double start = player.Position();
    const QString right = QStringLiteral("\x1d"), left = QStringLiteral("\x1c");
    // Each frame number is where the movie stands after that key, so the order matters; with Shift
    // a key moves ten frames, 11 to 21 and back.
    const struct {
        const QString &key;
        Qt::KeyboardModifiers modifiers;
        int frame;
    } steps[] = {{right, {}, 11}, {right, {}, 12}, {left, {}, 11}, {right, Qt::ShiftModifier, 21},
                 {left, Qt::ShiftModifier, 11}, {left, {}, 10}};
    for (const auto &s : steps) {
        keys.setModifiers(s.modifiers);
        player.Keydown(s.key);
        ASSERT_TRUE(settle());
        EXPECT_EQ(player.Rate(), 0);
        EXPECT_NEAR(player.Position(), start + (s.frame - 10) / player.framerate, 1e-9);
        EXPECT_EQ(FfmpegOracle::closest(oracle, player.GetCurrentPicture().image()), s.frame);
    }
    const Picture picture = player.GetCurrentPicture();
    EXPECT_EQ(picture.size(), QSize(160, 120));
    EXPECT_LT(FfmpegOracle::difference(oracle[10], picture.image()), 8.0);
}

TEST_P(MoviePlayerOnMpvTest, WaveformBlockEqualsOneFromFfmpegsDecode)
{
    SKIP_WITHOUT("ffmpeg");
    ASSERT_TRUE(player.openMovie(path));
    player.SetWaveform();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.waveformcache.contains(0); }, 10000));
    qint32 largest = 0;
    const QByteArray expected = WaveformBlock::build(FfmpegOracle::sound(path, 0, 72), largest);
    EXPECT_TRUE(player.waveformcache.value(0) == expected);
    EXPECT_GT(largest, 1000); // the fixture has a tone
}

// Test names have to be unique, and the lambda gives every index but 0 the same one, so a third
// case needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Fixtures, MoviePlayerOnMpvTest,
                         ::testing::Values(Case{"movie/pattern25.mov", 25.0},
                                           Case{"movie/pattern2997.mov", 30000.0 / 1001.0}),
                         [](const auto &info) { return info.index == 0 ? "At25" : "At2997"; });

} // namespace
