/*
 * Drives the movie player with key strokes against a fake movie engine and checks rate, position,
 * marks, status text and the waveform strip. Keys come in as text through Keydown, while held keys
 * and modifiers are read from a scripted key state. Signal spies count what the player reports to
 * its owner. Jogging and sound reading finish later, so those tests turn the event loop until the
 * state they need is reached.
 */
#include "TestEnvironment.h"

#include "movie/BetterMoviePlayer.h"
#include "movie/WaveformBlock.h"
#include "platform/FakeMovieEngine.h"
#include "platform/OutOfBoundsError.h"
#include "platform/ScriptedKeyState.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kMovie = QStringLiteral("/movies/pattern.mov");
// Keydown takes text, so keys without a letter are passed as control characters.
const QString kLeft = QStringLiteral("\x1c"), kRight = QStringLiteral("\x1d");
const QString kUp = QStringLiteral("\x1e"), kDown = QStringLiteral("\x1f");
const QString kHome = QStringLiteral("\x01"), kEnd = QStringLiteral("\x04");

// The fake engine is declared before the player because the player is built from it. The scripted
// keys replace the current key state for one test, and the destructor puts the old one back while
// they still exist.
class BetterMoviePlayerTest : public ::testing::Test {
protected:
    BetterMoviePlayerTest() : fake(new FakeMovieEngine), player(fake)
    {
        previousKeys = KeyState::setCurrent(&keys);
        FakeMovieEngine::Movie movie;
        movie.duration = 100;
        fake->addMovie(kMovie, movie);
        player.framerate = 25;
    }
    ~BetterMoviePlayerTest() override { KeyState::setCurrent(previousKeys); }

    void attach() { ASSERT_TRUE(player.openMovie(kMovie)); }
    void key(const QString &k) { player.Keydown(k); }
    // Runs the event loop until the jog ends and gives false after two seconds.
    bool jogDone() { return QTest::qWaitFor([&] { return !player.isJogging(); }, 2000); }

    ScriptedKeyState keys;
    KeyState *previousKeys = nullptr;
    FakeMovieEngine *fake;
    BetterMoviePlayer player;
};

TEST_F(BetterMoviePlayerTest, WithoutAMovieKeysDoNothing)
{
    QSignalSpy other(&player, &BetterMoviePlayer::KeyDownEvent);
    QSignalSpy moved(&player, &BetterMoviePlayer::PositionChangedEvent);
    QSignalSpy marked(&player, &BetterMoviePlayer::MarkInEvent);
    // One key each for an unhandled letter, a mark, the shuttle, a jog and a jump.
    for (const QString &k : {QStringLiteral("n"), QStringLiteral("i"), QStringLiteral("l"), kRight, kHome})
        key(k);
    EXPECT_EQ(other.count() + moved.count() + marked.count(), 0);
    EXPECT_EQ(player.Status(), QString());
    player.AddInterestingPoint(3);
    EXPECT_TRUE(player.interestingpoints.values().isEmpty());
    EXPECT_TRUE(player.GetCurrentPicture().isNull());
    // Marks work without a movie.
    player.MarkIn(0);
    EXPECT_EQ(marked.count(), 1);
}

TEST_F(BetterMoviePlayerTest, MarksAndPositionKeys)
{
    attach();
    QSignalSpy in(&player, &BetterMoviePlayer::MarkInEvent);
    QSignalSpy out(&player, &BetterMoviePlayer::MarkOutEvent);
    QSignalSpy moved(&player, &BetterMoviePlayer::PositionChangedEvent);
    QSignalSpy other(&player, &BetterMoviePlayer::KeyDownEvent);

    player.setPositionValue(12.5);
    key("I");
    EXPECT_EQ(player.inpoint, 12.5);
    player.setPositionValue(14);
    key("r");
    EXPECT_EQ(player.outpoint, 14);
    key("q");
    EXPECT_EQ(player.Position(), 12.5);
    key("w");
    EXPECT_EQ(player.Position(), 14);
    // Only the jumps by q and w are reported; setting the position from code sends no signal.
    EXPECT_EQ(moved.count(), 2);
    key("d");
    EXPECT_EQ(player.inpoint, 0);
    key("e");
    key("g");
    EXPECT_EQ(player.inpoint, 0);
    EXPECT_EQ(player.outpoint, 0);
    // Clearing a mark is signalled like setting one, with 0 as its time.
    EXPECT_EQ(in.count(), 4);
    EXPECT_EQ(out.count(), 2);
    EXPECT_EQ(in.last().at(0).toDouble(), 0);

    key(kEnd);
    EXPECT_EQ(player.Position(), 100);
    key(kHome);
    EXPECT_EQ(player.Position(), 0);
    key("N");
    // Only a key the player has no use for is passed on, and it keeps its capital.
    ASSERT_EQ(other.count(), 1);
    EXPECT_EQ(other.at(0).at(0).toString(), QStringLiteral("N"));
}

TEST_F(BetterMoviePlayerTest, ShuttleDoublesOncePerKeyDelay)
{
    attach();
    key("l");
    EXPECT_EQ(player.Rate(), 1);
    // The delay keeps auto-repeat from racing through the speeds: a repeated key counts only once
    // the timer has brought this to 0.
    EXPECT_EQ(player.keydelay, 6);
    EXPECT_EQ(player.Status(), QStringLiteral("25 >"));
    for (int tick = 0; tick < 5; ++tick) {
        --player.keydelay; // the movie timer
        // The delay runs from 5 down to 1 here. An ignored key must not start it again, or holding
        // the key down would never double the speed.
        key("l");
        EXPECT_EQ(player.Rate(), 1);
    }
    --player.keydelay;
    key("l");
    EXPECT_EQ(player.Rate(), 2);
    player.keydelay = 0;
    key("l");
    EXPECT_EQ(player.Rate(), 4);
    // The other way goes straight to normal speed backward.
    player.keydelay = 0;
    key("j");
    EXPECT_EQ(player.Rate(), -1);
    EXPECT_EQ(player.Status(), QStringLiteral("< -25"));
    player.keydelay = 0;
    key("J");
    EXPECT_EQ(player.Rate(), -2);
    key("k");
    EXPECT_EQ(player.Rate(), 0);
    EXPECT_EQ(player.Status(), QStringLiteral("Stop"));
    key(" ");
    EXPECT_EQ(player.Rate(), 1);
    key(" ");
    EXPECT_EQ(player.Rate(), 0);
}

TEST_F(BetterMoviePlayerTest, BackwardFromTheEndStepsBackAFrameFirst)
{
    attach();
    player.setPositionValue(100);
    QSignalSpy moved(&player, &BetterMoviePlayer::PositionChangedEvent);
    key("j");
    EXPECT_EQ(moved.count(), 1);
    // One frame at 25 is 0.04 seconds, so the player starts backward from 99.96.
    EXPECT_DOUBLE_EQ(player.Position(), 100 - 0.04);
    EXPECT_EQ(player.Rate(), -1);
}

TEST_F(BetterMoviePlayerTest, SlowPlayWhileKIsHeld)
{
    attach();
    keys.press(Qt::Key_K);
    keys.press(Qt::Key_L);
    key("l");
    // K and L held together mean a quarter of normal speed.
    EXPECT_EQ(player.Rate(), 0.25);
    EXPECT_EQ(player.keydelay, 0);
    // The status shows frames a second: 25 * 0.25 = 6.25, cut to 6.
    EXPECT_EQ(player.Status(), QStringLiteral("6 >"));
    // Every key is ignored while slow play is held, even K itself.
    QSignalSpy other(&player, &BetterMoviePlayer::KeyDownEvent);
    for (const QString &k : {QStringLiteral("k"), QStringLiteral("l"), QStringLiteral("n"), kHome})
        key(k);
    EXPECT_EQ(player.Rate(), 0.25);
    EXPECT_EQ(other.count(), 0);
    // K stays down, so changing from L to J turns slow play round without a stop.
    keys.release(Qt::Key_L);
    keys.press(Qt::Key_J);
    key("j");
    EXPECT_EQ(player.Rate(), -0.25);
    EXPECT_EQ(player.Status(), QStringLiteral("< -6"));
}

TEST_F(BetterMoviePlayerTest, ArrowJogsTenFramesSilentlyOrOneWithSound)
{
    attach();
    player.setPositionValue(10);
    QSignalSpy moved(&player, &BetterMoviePlayer::PositionChangedEvent);
    QSignalSpy played(&player, &BetterMoviePlayer::PlayEvent);
    keys.setModifiers(Qt::ShiftModifier);
    key(kRight);
    // Ten frames are 0.4 seconds.
    EXPECT_DOUBLE_EQ(player.Position(), 10.4);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(played.count(), 0);
    key(kLeft);
    EXPECT_DOUBLE_EQ(player.Position(), 10);

    keys.setModifiers(Qt::NoModifier);
    key(kRight);
    EXPECT_TRUE(player.isJogging());
    EXPECT_TRUE(player.PlaySelection());
    EXPECT_EQ(player.SelStart(), 10);
    // The selection is a little longer than one frame, 0.044 instead of 0.04 seconds, but the step
    // still ends exactly one frame on.
    EXPECT_DOUBLE_EQ(player.SelLength(), 1.1 / 25);
    EXPECT_EQ(player.Rate(), 1);
    EXPECT_EQ(played.count(), 1);
    // Auto-repeated keys during the step wait for it.
    key(kRight);
    key("i");
    // 0.05 seconds is more than the selection's 0.044.
    fake->advance(0.05); // the selection plays out and stops
    EXPECT_FALSE(player.PlaySelection());
    ASSERT_TRUE(jogDone());
    // The second wait covers the waiting arrow's own step. After it the waiting i marks the new
    // position, 10.08.
    ASSERT_TRUE(jogDone());
    EXPECT_DOUBLE_EQ(player.Position(), 10 + 2 * (1 / 25.0));
    EXPECT_EQ(player.inpoint, player.Position());
    EXPECT_EQ(player.Rate(), 0);
    // Two silent jogs and two steps with sound.
    EXPECT_EQ(moved.count(), 4);

    key(kLeft);
    EXPECT_DOUBLE_EQ(player.SelStart(), 10.08 - 0.04);
    // Backward the selection is shorter than a frame, 0.036 seconds, and starts at the frame being
    // stepped to.
    EXPECT_DOUBLE_EQ(player.SelLength(), 0.9 / 25);
    ASSERT_TRUE(jogDone());
    EXPECT_DOUBLE_EQ(player.Position(), 10.04);
}

TEST_F(BetterMoviePlayerTest, JumpsBetweenInterestingPoints)
{
    attach();
    for (const double t : {0.0, 5.0, 20.0})
        player.AddInterestingPoint(t);
    key("s");
    // Points after 0 are kept half a frame late, 0.02 seconds at 25, and the jump lands there.
    // Past the last point s goes to the end of the movie, and before the first point after 0 the a
    // key goes to 0.
    EXPECT_DOUBLE_EQ(player.Position(), 5.02);
    key("S");
    EXPECT_DOUBLE_EQ(player.Position(), 20.02);
    key("s");
    EXPECT_EQ(player.Position(), 100);
    key("a");
    EXPECT_DOUBLE_EQ(player.Position(), 20.02);
    key("A");
    EXPECT_DOUBLE_EQ(player.Position(), 5.02);
    key("a");
    EXPECT_EQ(player.Position(), 0);
    player.ClearInterestingPoints();
    EXPECT_TRUE(player.interestingpoints.values().isEmpty());
}

TEST_F(BetterMoviePlayerTest, ArrowsChangeTheWaveformGain)
{
    attach();
    QSignalSpy drawn(&player, &BetterMoviePlayer::WaveFormEvent);
    key(kUp); // 0 becomes 2^-10 only when the strip is built
    EXPECT_EQ(player.wavevolume, 1.0 / 1024);
    key(kUp);
    EXPECT_EQ(player.wavevolume, 2.0 / 1024);
    key(kDown);
    key(kDown);
    EXPECT_EQ(player.wavevolume, 0.5 / 1024);
    // Each arrow draws the strip again.
    EXPECT_EQ(drawn.count(), 4);
    EXPECT_EQ(player.samplespersecond, 25);
}

// Raw sound whose first channel holds the given level everywhere.
QByteArray steadySound(double seconds, qint16 level)
{
    // A moment of sound takes 4 bytes, one 16-bit sample for each of two channels. The buffer
    // starts at zero and the loop writes every second sample, so the second channel stays silent.
    QByteArray raw(qsizetype(seconds * 44100) * 4, 0);
    auto *samples = reinterpret_cast<qint16 *>(raw.data());
    for (qsizetype i = 0; i < raw.size() / 2; i += 2)
        samples[i] = level;
    return raw;
}

TEST_F(BetterMoviePlayerTest, WaveformStripFromTheSoundAndTheTitles)
{
    FakeMovieEngine::Movie movie;
    movie.duration = 100;
    // At the starting gain of 1/1024 this level gives a bar of 11264 / 1024 = 11 rows.
    movie.sound = steadySound(100, 11264);
    fake->addMovie(QStringLiteral("/movies/sound.mov"), movie);
    ASSERT_TRUE(player.openMovie(QStringLiteral("/movies/sound.mov")));
    player.GetOffsetFrames = [] { return 250; };
    QList<double> asked;
    // Titles end at frame 1600. The middle column asks for 50.3 * 25 + 250 = 1507.5 and the last
    // one, 299 columns on, for 1806.5, which has no title.
    player.HasTitleEvent = [&](double frame) {
        asked.append(frame);
        return frame < 1600 ? 15 : -1;
    };
    player.setPositionValue(50.3);
    QSignalSpy drawn(&player, &BetterMoviePlayer::WaveFormEvent);
    player.SetWaveform();
    ASSERT_EQ(drawn.count(), 1);
    // The first strip is drawn at once without waiting for the sound. When the block arrives in
    // the cache, the strip is drawn a second time.
    EXPECT_TRUE(player.isReadingSound(24));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.waveformcache.contains(24); }, 5000));
    ASSERT_EQ(drawn.count(), 2); // drawn again with the bars

    const Picture strip = drawn.last().at(0).value<Picture>();
    ASSERT_EQ(strip.size(), QSize(600, 26));
    EXPECT_EQ(strip.pixel(300, 1), Color::rgb(255, 0, 0));   // 15 a second: too fast
    EXPECT_EQ(strip.pixel(300, 2), Color::rgb(0, 0, 0));     // full bar
    EXPECT_EQ(strip.pixel(599, 0), Color::rgb(255, 255, 255)); // no title there
    // The list holds 600 questions from each drawing, so this is the middle column of the second
    // strip.
    EXPECT_DOUBLE_EQ(asked[300 + 600], 50.3 * 25 + 250);

    // The cached block serves the next strip and a change of gain.
    player.wavevolume /= 2;
    player.SetWaveform();
    EXPECT_FALSE(player.isReadingSound(24));
    EXPECT_EQ(drawn.count(), 3);
    EXPECT_EQ(drawn.last().at(0).value<Picture>().pixel(300, 2), Color::rgb(255, 255, 255));
}

TEST_F(BetterMoviePlayerTest, WaveformWithoutSoundOrMovie)
{
    QSignalSpy drawn(&player, &BetterMoviePlayer::WaveFormEvent);
    player.SetWaveform();
    ASSERT_EQ(drawn.count(), 1);
    const Picture blank = drawn.last().at(0).value<Picture>();
    for (int x = 0; x < 600; x += 7)
        EXPECT_EQ(blank.pixel(x, 13), Color::rgb(255, 255, 255));

    attach(); // a movie without sound
    player.SetWaveform();
    const Picture words = drawn.last().at(0).value<Picture>();
    // Counts the pixels that are not white in the middle of the strip. The low limit proves that
    // words are there without depending on the font.
    int dark = 0;
    for (int y = 3; y < 16; ++y)
        for (int x = 200; x < 400; ++x)
            dark += words.pixel(x, y) == Color::rgb(255, 255, 255) ? 0 : 1;
    EXPECT_GT(dark, 20);
    EXPECT_TRUE(player.waveformcache.isEmpty());

    // A title map read out of its bounds is reported, and no picture is handed over.
    player.HasTitleEvent = [](double) -> qint32 { throw OutOfBoundsError(); };
    TestEnvironment::interaction().expectMessage(QStringLiteral("OutOfBoundsException in BetterMoviePlayer.SetWaveform"));
    player.SetWaveform();
    // Still the blank strip and the one with words; the failed drawing sent none.
    EXPECT_EQ(drawn.count(), 2);
}

} // namespace
