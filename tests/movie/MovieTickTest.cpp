/*
 * Runs single ticks against a fake engine and a scripted keyboard. One tick can stop slow play,
 * turns the position and the marks into document time, and says whether the title list should
 * follow. The last position lives in the fixture and is passed to each tick, so a result depends
 * on the ticks before it in the same test.
 */
#include "movie/MovieTick.h"
#include "platform/FakeMovieEngine.h"
#include "platform/ScriptedKeyState.h"

#include <gtest/gtest.h>

namespace {

const QString kMovie = QStringLiteral("/movies/tick.mov");

class MovieTickTest : public ::testing::Test {
protected:
    MovieTickTest()
    {
        previous = KeyState::setCurrent(&keys);
        FakeMovieEngine::Movie movie;
        movie.duration = 100;
        engine.addMovie(kMovie, movie);
        engine.open(kMovie);
    }
    ~MovieTickTest() override { KeyState::setCurrent(previous); }

    MovieTick::Result tick(bool mayFollow = true)
    {
        MovieTick::Input input;
        input.inpoint = 1;
        input.outpoint = 3;
        input.mayFollow = mayFollow;
        return MovieTick::run(engine, time, input, lastposition);
    }

    ScriptedKeyState keys;
    KeyState *previous = nullptr;
    FakeMovieEngine engine;
    MovieTime time{TimeCode::atRate(QStringLiteral("25")), QStringLiteral("01:00:00:00")};
    double lastposition = 0;
};

// A rate of 0.25 lasts while L is held and -0.25 while J is; the opposite key counts as none.
// Rates 1, -1 and 0.5 need no key.
TEST_F(MovieTickTest, SlowPlayEndsWhenItsShuttleKeyIsLetGo)
{
    struct Case {
        double rate;
        int held; // 0: none
        bool stops;
    };
    const Case cases[] = {
        {0.25, Qt::Key_L, false}, {0.25, 0, true},    {0.25, Qt::Key_J, true},
        {-0.25, Qt::Key_J, false}, {-0.25, 0, true},  {-0.25, Qt::Key_L, true},
        {1, 0, false},            {-1, 0, false},     {0.5, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        // Assigned in place, because the address of keys is what was installed; the fresh value
        // drops the keys of the case before.
        keys = ScriptedKeyState();
        if (c.held)
            keys.press(c.held);
        keys.press(Qt::Key_K); // K does not keep slow play going on its own
        engine.play();
        engine.setRate(c.rate);
        tick();
        EXPECT_EQ(engine.rate() == 0, c.stops);
        EXPECT_EQ(engine.isPlaying(), !c.stops);
        engine.stop();
    }
}

TEST_F(MovieTickTest, PositionAndMarksAreInDocumentTime)
{
    // 2.0 s plus the offset of one hour; the marks at 1 s and 3 s come from tick().
    engine.setPosition(2.0);
    const MovieTick::Result result = tick();
    EXPECT_EQ(result.position.GetText(), QStringLiteral("01:00:02:00"));
    EXPECT_EQ(result.markIn.GetText(), QStringLiteral("01:00:01:00"));
    EXPECT_EQ(result.markOut.GetText(), QStringLiteral("01:00:03:00"));
}

TEST_F(MovieTickTest, TheTitleListFollowsOnlyAPlayingOrMovedMovie)
{
    engine.setPosition(5);
    EXPECT_TRUE(tick().follow); // moved since the start
    EXPECT_DOUBLE_EQ(lastposition, 5);
    EXPECT_FALSE(tick().follow); // parked
    engine.setPosition(6);
    EXPECT_FALSE(tick(false).follow); // moved, but the title list may not follow
    EXPECT_DOUBLE_EQ(lastposition, 6); // the position is remembered all the same
    // The tick before stored 6, so this one sees no move although following is allowed again.
    EXPECT_FALSE(tick().follow);
    engine.play();
    EXPECT_TRUE(tick().follow); // playing, even before time moved
    engine.advance(0.2);
    EXPECT_TRUE(tick().follow);
}

} // namespace
