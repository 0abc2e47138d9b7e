/*
 * Checks a pad on which a shadow square is dragged about a fixed text square, both by calling its
 * mouse handlers and by sending clicks through Qt. The numbers share one geometry: the text square
 * covers pixels 10 to 29 on both axes, and the shadow, also 20 wide, starts at 10 plus its offset.
 * The fixture installs a scripted key state for the length of each test, so that the test decides
 * whether Option is held.
 */
#include "PaintCounter.h"
#include "controls/ShadowSelect.h"
#include "platform/ScriptedKeyState.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The document window's 40 by 40 pad with the shadow at offset (2, 2).
struct Pad : ::testing::Test {
    ScriptedKeyState keys;
    // setCurrent returns the key state it replaces. The destructor puts that one back while keys
    // still exists.
    KeyState *previous = KeyState::setCurrent(&keys);
    ShadowSelect pad;

    Pad()
    {
        pad.resize(40, 40);
        pad.Shadowselect(2, 2);
    }
    ~Pad() override { KeyState::setCurrent(previous); }

    // Renders the pad anew on each call, so a change of state shows at once. The three channels
    // are checked to be equal, so that red alone can stand for the grey.
    int grey(int x, int y)
    {
        const QColor c = pad.grab().toImage().pixelColor(x, y);
        EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue());
        return c.red();
    }
};

TEST_F(Pad, PlacesTheShadowSquareAtItsOffset)
{
    EXPECT_EQ(pad.oldx, 12);
    EXPECT_EQ(pad.oldy, 12);
    // Constructor takes offsets, while oldx and oldy hold the square's top left corner: 10 - 3 = 7
    // and 10 + 5 = 15.
    pad.Constructor(-3, 5);
    EXPECT_EQ(pad.oldx, 7);
    EXPECT_EQ(pad.oldy, 15);
}

TEST_F(Pad, DrawsBackgroundShadowAndTextSquares)
{
    const struct {
        int x, y, enabled, disabled;
    } cases[] = {
        {0, 0, 127, 127},   {39, 39, 127, 127}, {9, 9, 127, 127}, // background
        {31, 31, 0, 64},    {30, 12, 0, 64},    {12, 31, 0, 64},  // shadow beyond the text
        {32, 32, 127, 127},                                       // just past the shadow
        {10, 10, 255, 192}, {29, 29, 255, 192}, {12, 12, 255, 192}, // text covers the shadow
    };
    for (const auto &c : cases)
        EXPECT_EQ(grey(c.x, c.y), c.enabled) << c.x << "," << c.y;
    pad.setEnabled(false);
    for (const auto &c : cases)
        EXPECT_EQ(grey(c.x, c.y), c.disabled) << c.x << "," << c.y << " disabled";
}

TEST_F(Pad, GrabsTheShadowSquareWithinItsBounds)
{
    // The square is drawn from 12 to 31, but a press at 32 still grabs it: the bounds are 12 to 32
    // with both ends included.
    const struct {
        int x, y;
        bool grabbed;
    } cases[] = {
        {32, 32, true}, {12, 12, true}, {20, 32, true},
        {33, 20, false}, {11, 20, false}, {20, 33, false}, {20, 11, false}, {1, 1, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pad.Event_MouseDown(c.x, c.y), c.grabbed) << c.x << "," << c.y;
        if (c.grabbed) {
            // The offsets keep where inside the square it was gripped: a press at (20, 32) gives
            // (8, 20).
            EXPECT_EQ(pad.offsetx, c.x - 12);
            EXPECT_EQ(pad.offsety, c.y - 12);
        }
    }
    EXPECT_EQ(pad.oldx, 12); // pressing never moves the square
}

TEST_F(Pad, OptionClickAnywhereReturnsTheShadowUnderTheText)
{
    keys.setModifiers(Qt::AltModifier);
    // This point is outside the shadow square, so only the Option key can make the press count.
    EXPECT_TRUE(pad.Event_MouseDown(1, 38));
    EXPECT_EQ(pad.oldx, 10);
    EXPECT_EQ(pad.oldy, 10);
}

TEST_F(Pad, OwnerGetsMouseUpOnlyAfterATakenPress)
{
    QSignalSpy ups(&pad, &ShadowSelect::MouseUp);
    QTest::mouseClick(&pad, Qt::LeftButton, {}, QPoint(2, 2)); // off the square
    EXPECT_EQ(ups.count(), 0);
    QTest::mouseClick(&pad, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(ups.count(), 1);
    keys.setModifiers(Qt::AltModifier);
    // The same point as the first click, which raised nothing; with Option held the press is taken
    // and its release reported.
    QTest::mouseClick(&pad, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(ups.count(), 2);
    EXPECT_EQ(pad.oldx - 10, 0);
}

TEST_F(Pad, DragFollowsThePointerOnlyStrictlyInsideThePad)
{
    ASSERT_TRUE(pad.Event_MouseDown(22, 22)); // grabbed at (10, 10)
    pad.Event_MouseDrag(30, 25);
    // The corner is the pointer less the grip: 30 - 10 = 20 and 25 - 10 = 15.
    EXPECT_EQ(QPoint(pad.oldx, pad.oldy), QPoint(20, 15));
    // On either axis both 0 and 40 are refused, so the pointer has to be from 1 to 39. A refused
    // drag leaves the square where it was instead of moving it to the nearest allowed place.
    for (const QPoint edge : {QPoint(0, 20), QPoint(40, 20), QPoint(20, 0), QPoint(20, 40), QPoint(-5, 50)}) {
        pad.Event_MouseDrag(edge.x(), edge.y());
        EXPECT_EQ(QPoint(pad.oldx, pad.oldy), QPoint(20, 15)) << edge.x() << "," << edge.y();
    }
}

TEST_F(Pad, ShadowOffsetsReachMinus29To29)
{
    ASSERT_TRUE(pad.Event_MouseDown(32, 32)); // grabbed at the far corner
    // The grip is (20, 20) and 1 is the lowest pointer position taken: 1 - 20 = -19, which is 29
    // less than the text's 10.
    pad.Event_MouseDrag(1, 1);
    EXPECT_EQ(QPoint(pad.oldx, pad.oldy), QPoint(-19, -19));
    pad.Shadowselect(2, 2);
    ASSERT_TRUE(pad.Event_MouseDown(12, 12)); // grabbed at its near corner
    // With a grip of (0, 0) the highest position, 39, becomes the corner itself, an offset of 29.
    pad.Event_MouseDrag(39, 39);
    EXPECT_EQ(QPoint(pad.oldx, pad.oldy), QPoint(39, 39));
}

TEST_F(Pad, DragWithoutMovementDrawsNothing)
{
    pad.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pad));
    // Attached only after the window is exposed, so that the paints of first showing it stay out
    // of the count.
    PaintCounter counter(&pad);
    ASSERT_TRUE(pad.Event_MouseDown(15, 15));
    pad.Event_MouseDrag(15, 15);
    EXPECT_EQ(counter.paints, 0);
    pad.Event_MouseDrag(16, 15);
    // No events are processed in between, so the paint has to take place inside the drag call.
    EXPECT_EQ(counter.paints, 1);
}

} // namespace
