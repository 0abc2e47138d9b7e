/*
 * Plays the full screen clock against scripted time and keys, so no test waits. A key method such
 * as forward or stop takes the timecode on screen as its anchor and sets the speed. The test then
 * moves the time on, and tick works out the new timecode from the anchor, the time passed and the
 * speed. The cut and home tests take their target frames from a fake document.
 */
#include "monitor/FullScreenClock.h"

#include "platform/ScriptedClock.h"
#include "platform/ScriptedKeyState.h"

#include <gtest/gtest.h>

namespace {

// The scripted time counts in microseconds.
constexpr qint64 second = 1000000;

// A title map in words: cuts at 10:00:04:12 and 10:00:08:00.
class FakeDocument : public FullScreenDocument {
public:
    std::shared_ptr<Subtitle> documentStyle() const override { return {}; }
    double previewAspectRatio() const override { return 8; }
    int previewWrapMethod() const override { return 0; }
    void redirectPreview(QWidget *, double, int, int) override {}
    bool moviePlayerVisible() const override { return false; }
    QString moviePositionText() const override { return {}; }
    QString currentTitleInPoint() const override { return {}; }
    QString firstTitleInPoint() const override { return QStringLiteral("10:00:04:12"); }
    void previewFromTimecode(const TimeCode &) override {}
    std::optional<NextTitle> nextTitleFromTimecode(const TimeCode &) override { return {}; }
    // The timecode passed in is overwritten whatever it holds, so the cut tests depend on the
    // clock taking over the result, not on where it stood.
    void previousCutFromTimecode(TimeCode &tc) override { tc.SetText(QStringLiteral("10:00:04:12")); }
    void nextCutFromTimecode(TimeCode &tc) override { tc.SetText(QStringLiteral("10:00:08:00")); }
};

class FullScreenClockTest : public ::testing::Test {
protected:
    // At 25 frames a second a frame lasts 40 milliseconds, which the expected frame numbers below
    // rely on.
    FullScreenClockTest() : clock(time, keys) { clock.tc = TimeCode::atRate(QStringLiteral("25")); }

    // The timecode moves only in tick, so reading it without one would give the frame of the last
    // tick.
    QString shown()
    {
        clock.tick();
        return clock.tc->GetText();
    }

    // The time and the keys stand before the clock because members are built in this order and the
    // clock is given both.
    ScriptedClock time;
    ScriptedKeyState keys;
    FullScreenClock clock;
};

// Without a key there is no anchor to count from: tick returns false and five seconds change
// nothing.
TEST_F(FullScreenClockTest, TicksBeforeAnyKeyChangeNothing)
{
    clock.tc->SetText(QStringLiteral("01:00:00:00"));
    time.advance(5 * second);
    EXPECT_FALSE(clock.tick());
    EXPECT_EQ(clock.tc->GetText(), QStringLiteral("01:00:00:00"));
}

TEST_F(FullScreenClockTest, PlaysInRealTimeFromTheAnchor)
{
    clock.forward(QStringLiteral("10:00:00:00"));
    EXPECT_EQ(shown(), QStringLiteral("10:00:00:00"));
    time.advance(2 * second);
    EXPECT_EQ(shown(), QStringLiteral("10:00:02:00"));
    EXPECT_EQ(FullScreenClock::speedText(clock.speed), QStringLiteral("100%"));
    // Ticks never accumulate: a late tick lands on the same frame.
    time.advance(second * 2 / 5);
    // 2.4 seconds from the anchor are 60 frames, that is 2 seconds and 10 frames.
    EXPECT_EQ(shown(), QStringLiteral("10:00:02:10"));
}

TEST_F(FullScreenClockTest, SpeedSequences)
{
    struct Step {
        char key;
        double speed;
    };
    // The same key again doubles the speed, 1, 2, 4. The other key turns round at single speed at
    // once, from 4 to -1, without slowing down first, and after K either key starts at single
    // speed.
    const std::vector<Step> steps = {{'L', 1}, {'L', 2}, {'L', 4}, {'J', -1}, {'J', -2},
                                     {'J', -4}, {'L', 1}, {'K', 0}, {'J', -1}, {'L', 1}};
    for (const Step &step : steps) {
        const QString at = QStringLiteral("10:00:00:00");
        if (step.key == 'L')
            clock.forward(at);
        else if (step.key == 'J')
            clock.reverse(at);
        else
            clock.stop(at);
        EXPECT_DOUBLE_EQ(clock.speed, step.speed) << step.key;
    }
}

TEST_F(FullScreenClockTest, SlowMotionWhileKIsHeld)
{
    clock.forward(QStringLiteral("10:00:00:00"));
    clock.forward(QStringLiteral("10:00:00:00")); // speed 2
    // Holding the key is separate from calling stop: while it is down, J and L give a quarter of
    // normal speed, whatever the speed was. Four seconds then move the clock by one.
    keys.press(Qt::Key_K);
    clock.reverse(QStringLiteral("10:00:00:00"));
    EXPECT_DOUBLE_EQ(clock.speed, -0.25);
    clock.forward(QStringLiteral("10:00:00:00"));
    EXPECT_DOUBLE_EQ(clock.speed, 0.25);
    time.advance(4 * second);
    EXPECT_EQ(shown(), QStringLiteral("10:00:01:00"));
}

// The seven seconds spent stopped must not count. Forward sets a new anchor at the frozen
// 10:00:03:00, so one second later the clock shows 10:00:04:00.
TEST_F(FullScreenClockTest, StopFreezesOnTheShownFrameAndPlayGoesOnFromThere)
{
    clock.forward(QStringLiteral("10:00:00:00"));
    time.advance(3 * second);
    const QString frozen = shown();
    clock.stop(frozen);
    time.advance(7 * second);
    EXPECT_EQ(shown(), frozen);
    clock.forward(frozen);
    time.advance(second);
    EXPECT_EQ(shown(), QStringLiteral("10:00:04:00"));
}

TEST_F(FullScreenClockTest, BackwardPlayStopsAtZero)
{
    clock.reverse(QStringLiteral("00:00:02:00"));
    clock.reverse(QStringLiteral("00:00:02:00")); // twice the speed
    time.advance(second / 2);
    EXPECT_EQ(shown(), QStringLiteral("00:00:01:00"));
    // Two more seconds at double speed would go four seconds back from 00:00:01:00. The clock
    // holds at zero and sets its speed to 0 instead of wrapping to the end of the day.
    time.advance(2 * second);
    EXPECT_EQ(shown(), QStringLiteral("00:00:00:00"));
    EXPECT_EQ(clock.speed, 0);
    EXPECT_EQ(FullScreenClock::speedText(clock.speed), QStringLiteral("0%"));
    time.advance(5 * second);
    EXPECT_EQ(shown(), QStringLiteral("00:00:00:00"));
    // K and L go on from the start, not from a day later.
    clock.stop(shown());
    EXPECT_EQ(shown(), QStringLiteral("00:00:00:00"));
    clock.forward(shown());
    time.advance(second);
    EXPECT_EQ(shown(), QStringLiteral("00:00:01:00"));
}

TEST_F(FullScreenClockTest, HomeAndCutsStopAtTheDocumentsFrames)
{
    FakeDocument document;
    clock.forward(QStringLiteral("10:00:06:00"));
    // Home leaves the play from 10:00:06:00 for the first title's in point and stops, so the three
    // seconds after it change nothing.
    clock.home(&document, QStringLiteral("10:00:06:00"));
    time.advance(3 * second);
    EXPECT_EQ(shown(), QStringLiteral("10:00:04:12"));
    EXPECT_EQ(clock.speed, 0);

    clock.nextCut(document);
    EXPECT_EQ(shown(), QStringLiteral("10:00:08:00"));
    clock.previousCut(document);
    EXPECT_EQ(shown(), QStringLiteral("10:00:04:12"));

    // With no document there is no first title, and home stays at the timecode it is given.
    clock.home(nullptr, QStringLiteral("10:00:09:00"));
    EXPECT_EQ(shown(), QStringLiteral("10:00:09:00"));
}

TEST(FullScreenClockText, SpeedAsWholePercent)
{
    const std::vector<std::pair<double, QString>> cases = {
        {1, "100%"}, {-0.25, "-25%"}, {0, "0%"}, {4, "400%"}, {-1, "-100%"}, {0.25, "25%"}};
    for (const auto &[speed, text] : cases)
        EXPECT_EQ(FullScreenClock::speedText(speed), text) << speed;
}

// The text is cut at the first CR, and one space parts it from the in point. With no next title
// the result is empty.
TEST(FullScreenClockText, NextTitleIsItsFirstLineAndInPoint)
{
    EXPECT_EQ(FullScreenClock::nextTitleText(FullScreenDocument::NextTitle{
                  QStringLiteral("Hello\rWorld"), QStringLiteral("10:00:05:00")}),
              QStringLiteral("Hello 10:00:05:00"));
    EXPECT_EQ(FullScreenClock::nextTitleText(std::nullopt), QString());
}

} // namespace
