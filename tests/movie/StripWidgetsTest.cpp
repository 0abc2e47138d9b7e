/*
 * Drives the two strip widgets with simulated mouse clicks and reads their painted pixels back.
 * Either widget reports a click at once, but gives a position only when it can work out a time:
 * the timeline needs a duration, the waveform view a picture. The waveform view also asks for a
 * new picture when the position leaves the one it has.
 */
#include "TestEnvironment.h"

#include "movie/Timeline.h"
#include "movie/WaveformCanvas.h"
#include "movie/WaveformStrip.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QRgb kPositionLine = qRgb(128, 128, 255);

TEST(Timeline, ClickMovesTheCursorAndTellsTheWindow)
{
    Timeline strip;
    strip.resize(600, 26);
    QSignalSpy down(&strip, &Timeline::MouseDownEvent);
    QSignalSpy moved(&strip, &Timeline::PositionEvent);

    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(300, 13));
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(moved.count(), 0); // no duration yet
    EXPECT_EQ(strip.position, 0);

    strip.duration = 58;
    // The movie spans columns 10 to 590: (300 - 10) / 580 * 58 = 29.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(300, 13));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_DOUBLE_EQ(moved.at(0).at(0).toDouble(), 29);
    // Column 598 lies in the right margin and is held to the end of the movie, whose cursor is
    // then at column 590.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(598, 13));
    EXPECT_EQ(moved.at(1).at(0).toDouble(), 58);
    EXPECT_EQ(strip.grab().toImage().pixel(590, 0), kPositionLine);
}

class WaveformCanvasTest : public ::testing::Test {
protected:
    WaveformCanvasTest()
    {
        view.resize(600, 26);
        // The position line is drawn from this callback, so changing last is enough to move it at
        // the next paint.
        view.GetLastPosition = [this] { return last; };
    }
    QImage shown() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    WaveformCanvas view;
    double last = 0;
};

TEST_F(WaveformCanvasTest, AsksForAPictureWhenThePositionLeavesIt)
{
    QSignalSpy wanted(&view, &WaveformCanvas::GetWaveformEvent);
    view.SetPosition(40);
    EXPECT_EQ(wanted.count(), 1); // no picture yet
    view.SetPosition(40);
    EXPECT_EQ(wanted.count(), 1); // unchanged
    // The picture is centred on 40 s at 25 columns a second: column = 300 + (t - 40) * 25, so 51.9
    // falls at 597.5.
    view.SetPicture(WaveformStrip::blank(), 40, 25);
    view.SetPosition(51.9);
    EXPECT_EQ(wanted.count(), 1); // column 597
    view.SetPosition(52);
    EXPECT_EQ(wanted.count(), 2); // column 600
    view.SetPosition(27.99);
    EXPECT_EQ(wanted.count(), 2); // column -0.25, whose whole part 0 is inside
    view.SetPosition(27.9);
    EXPECT_EQ(wanted.count(), 3); // column -2
}

TEST_F(WaveformCanvasTest, ClickGivesTheTimeUnderIt)
{
    QSignalSpy moved(&view, &WaveformCanvas::PositionEvent);
    QSignalSpy down(&view, &WaveformCanvas::Mousedownevent);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(moved.count(), 0); // no picture
    view.SetPicture(WaveformStrip::blank(), 40, 25);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(325, 10));
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(0).at(0).toDouble(), 40);
    EXPECT_EQ(moved.at(1).at(0).toDouble(), 41);
}

TEST_F(WaveformCanvasTest, DrawsTicksMarksAndPosition)
{
    view.SetPicture(WaveformStrip::blank(), 40, 25);
    view.SetIn(41);  // column 325
    view.SetOut(0);  // not drawn
    last = 42;       // column 350
    QImage image = shown();
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(0, 25), black);
    EXPECT_EQ(image.pixel(25, 25), black);
    EXPECT_EQ(image.pixel(26, 25), white);
    EXPECT_EQ(image.pixel(25, 24), white);
    // The in mark is two columns wide over the bottom four rows, with a foot on the lowest one.
    for (int y = 22; y < 26; ++y) {
        EXPECT_EQ(image.pixel(325, y), red) << y;
        EXPECT_EQ(image.pixel(326, y), red) << y;
    }
    EXPECT_EQ(image.pixel(325, 21), white);
    EXPECT_EQ(image.pixel(330, 25), red); // the foot points right
    EXPECT_EQ(image.pixel(324, 25), white);
    for (int y = 0; y < 26; ++y)
        EXPECT_EQ(image.pixel(350, y), kPositionLine) << y;

    view.SetOut(43); // column 375, foot to the left
    // A new grab is needed, as image holds the pixels from before SetOut().
    image = shown();
    EXPECT_EQ(image.pixel(371, 25), red);
    EXPECT_EQ(image.pixel(370, 25), white);
}

} // namespace
