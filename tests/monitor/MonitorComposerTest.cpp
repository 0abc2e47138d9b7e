/*
 * Composes titles through grey masks and reads single pixels back, first from the composer's own
 * buffer and later from a canvas painted from it. A successful drawinto fills the buffer;
 * drawbuffer and drawLayer then scale or shift it onto a painter. Background and frame settings
 * are public members, set before the call that reads them. The static geometry helpers are checked
 * on their own with plain numbers.
 */
#include "monitor/MonitorComposer.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// One channel seen through a mask grey m: old + (new - old) * (255 - m) / 255.
int through(int old, int value, int m)
{
    // Dividing by 255.0 keeps the fraction for the rounding: from 0 to 200 through grey 100 is 200
    // * 155 / 255 = 121.57, so 122.
    return int(std::lround(old + (value - old) * (255 - m) / 255.0));
}

// Greys fill the mask row by row. Pixels past the end of the list keep a new picture's value, so
// an empty list gives an untouched mask.
Picture greyMask(int width, int height, std::initializer_list<int> greys)
{
    Picture mask(width, height, Picture::Kind::Grey);
    int i = 0;
    for (int grey : greys) {
        mask.setPixel(i % width, i / width, Color::rgb(grey, grey, grey));
        ++i;
    }
    return mask;
}

TEST(MonitorComposer, ComposesThroughTheMaskOverBlackOrTheBackground)
{
    Picture title(3, 1);
    title.fill(Color::rgb(200, 100, 40));
    const Picture mask = greyMask(3, 1, {0, 255, 100});

    MonitorComposer composer;
    ASSERT_TRUE(composer.drawinto(title, mask));
    EXPECT_EQ(composer.buffer().pixel(0, 0), qRgb(200, 100, 40));
    EXPECT_EQ(composer.buffer().pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(composer.buffer().pixel(2, 0), qRgb(through(0, 200, 100), through(0, 100, 100),
                                                  through(0, 40, 100)));

    // A one-pixel background stretched over the whole title.
    QImage background(1, 1, QImage::Format_RGB32);
    background.fill(qRgb(10, 20, 250));
    composer.bg = background;
    composer.showbackgroundpicture = true;
    ASSERT_TRUE(composer.drawinto(title, mask));
    EXPECT_EQ(composer.buffer().pixel(1, 0), qRgb(10, 20, 250));
    EXPECT_EQ(composer.buffer().pixel(2, 0), qRgb(through(10, 200, 100), through(20, 100, 100),
                                                  through(250, 40, 100)));
}

TEST(MonitorComposer, LeavesTheCallersPictureOpaque)
{
    Picture title(2, 2);
    // This white mask would hide the whole title. The call has to go by the mask passed to it and
    // leave the title's own one at the default colour.
    title.mask().fill(Color::rgb(255, 255, 255));
    MonitorComposer composer;
    ASSERT_TRUE(composer.drawinto(title, greyMask(2, 2, {255, 255, 0, 30})));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(title.mask().pixel(x, y), Color()) << x << "," << y;
}

TEST(MonitorComposer, AMissingPictureKeepsTheLastComposition)
{
    Picture title(4, 2);
    MonitorComposer composer;
    ASSERT_TRUE(composer.drawinto(title, greyMask(4, 2, {})));
    Picture empty;
    Picture other(5, 5);
    EXPECT_FALSE(composer.drawinto(other, empty));
    EXPECT_FALSE(composer.drawinto(empty, greyMask(4, 2, {})));
    EXPECT_EQ(composer.bufferw(), 4);
    EXPECT_EQ(composer.bufferh(), 2);
    EXPECT_EQ(composer.extbuffer.size(), QSize(4, 2));
}

TEST(MonitorComposer, TheBufferTakesAFourKFrameWhole)
{
    Picture title(4096, 2160);
    title.fill(Color::rgb(255, 255, 255));
    MonitorComposer composer;
    ASSERT_TRUE(composer.drawinto(title, Picture(4096, 2160, Picture::Kind::Grey)));
    EXPECT_EQ(composer.buffer().size(), QSize(4096, 2160));
    EXPECT_EQ(composer.buffer().pixel(4095, 2159), qRgb(255, 255, 255));
}

TEST(MonitorComposer, SafeTitleFrames)
{
    const auto frames = MonitorComposer::safeTitleFrames(QSize(1000, 600));
    // The margins are 5 and 10 percent on each side: 50 and 30, then 100 and 60.
    EXPECT_EQ(frames[0], QRect(50, 30, 900, 540));
    EXPECT_EQ(frames[1], QRect(100, 60, 800, 480));
}

TEST(MonitorComposer, FramesAreDrawnOnTheCanvasOnly)
{
    Picture title(100, 60);
    title.fill(Color());
    MonitorComposer composer;
    composer.savetitle = true;
    ASSERT_TRUE(composer.drawinto(title, Picture(100, 60, Picture::Kind::Grey)));
    QImage canvas(1000, 600, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        composer.drawbuffer(painter, canvas.size());
    }
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(canvas.pixel(50, 30), white);
    // Right and bottom edges lie inside the rectangle: 50 + 900 - 1 = 949 and 30 + 540 - 1 = 569.
    EXPECT_EQ(canvas.pixel(949, 569), white);
    EXPECT_NE(canvas.pixel(950, 570), white);
    EXPECT_EQ(canvas.pixel(100, 300), white);
    EXPECT_EQ(canvas.pixel(899, 539), white);
    EXPECT_EQ(canvas.pixel(500, 300), qRgb(0, 0, 0));
    EXPECT_EQ(composer.buffer().pixel(5, 3), qRgb(0, 0, 0)); // never in the buffer
}

TEST(MonitorComposer, InspectionOffsets)
{
    struct Case {
        QPoint press;
        QSize picture, canvas;
        QPoint offset;
    };
    // The offset is the press minus the picture point it stands for: 100 * 720 / 360 = 200, and
    // 100 - 200 = -100. An empty canvas gives no offset, as there is nothing to divide by.
    const std::vector<Case> cases = {
        {{100, 50}, {720, 576}, {360, 288}, {-100, -50}},
        {{400, 200}, {720, 576}, {1440, 1152}, {200, 100}},
        {{0, 0}, {720, 576}, {360, 288}, {0, 0}},
        {{10, 10}, {720, 576}, {0, 0}, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MonitorComposer::inspectionOffset(c.press, c.picture, c.canvas), c.offset)
            << c.press.x() << "," << c.press.y();
}

TEST(MonitorComposer, InspectionPutsThePressedPixelUnderTheMouse)
{
    Picture title(720, 576);
    title.fill(Color());
    // A press at (100, 50) on the half-size canvas stands for this pixel, and the offset of (-100,
    // -50) brings it under the mouse.
    title.setPixel(200, 100, Color::rgb(255, 0, 0));
    MonitorComposer composer;
    ASSERT_TRUE(composer.drawinto(title, Picture(720, 576, Picture::Kind::Grey)));
    QImage canvas(360, 288, QImage::Format_RGB32);
    QPainter painter(&canvas);
    ASSERT_TRUE(composer.drawLayer(painter, canvas.size(), {100, 50}, MonitorComposer::Layer::Colour));
    // The composer was given no DVD picture, so this layer reports failure.
    EXPECT_FALSE(composer.drawLayer(painter, canvas.size(), {100, 50}, MonitorComposer::Layer::DVD));
    painter.end();
    EXPECT_EQ(canvas.pixel(100, 50), qRgb(255, 0, 0));
}

} // namespace
