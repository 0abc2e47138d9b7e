/*
 * Checks how a canvas turns its text into two title lines and draws them into an off-screen
 * buffer. The tests set the format fields and a text size, hand over a string through text or
 * setformat, then read back the lines and the buffer's pixels. The buffer exists only after text
 * has been given to a canvas that has a size, so tests that look at pixels call text first.
 */
#include "controls/Canvas3.h"
#include "style/QuickDrawCalls.h"
#include "style/TitleLines.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A preview canvas answering the text size 12, 426 x 36 pixels.
struct Preview {
    // The second argument is the handler the canvas asks for its text size; it gives the same 12
    // that the constructor below sets.
    Canvas3 canvas{nullptr, [] { return 12; }};

    Preview()
    {
        // The ratio goes in before settextsize, after which the canvas is 35.5 x 12 = 426 wide and
        // three text sizes, 36, high.
        canvas.aspectratio = 35.5;
        canvas.settextsize(12);
        canvas.textfont = QStringLiteral("Helvetica");
    }
};

QColor pixel(const Canvas3 &canvas, int x, int y)
{
    // Reads the buffer and not the screen, so the canvas need not be shown, but it must already
    // have been given text.
    return canvas.buffer->image().pixelColor(x, y);
}

TEST(Canvas3, SizeFollowsTextSizeAndAspectRatio)
{
    Preview p;
    EXPECT_EQ(p.canvas.size(), QSize(426, 36));
    EXPECT_EQ(p.canvas.gettextsize(), 12);
    p.canvas.text(QStringLiteral("x"));
    ASSERT_TRUE(p.canvas.buffer);
    EXPECT_EQ(p.canvas.buffer->size(), QSize(426, 36));

    // 20.25 x 10 is 202.5, and the fraction is dropped: 202 wide, and 3 x 10 = 30 high.
    p.canvas.aspectratio = 20.25;
    p.canvas.settextsize(10);
    EXPECT_EQ(p.canvas.size(), QSize(202, 30));
    EXPECT_EQ(p.canvas.buffer->size(), QSize(202, 30)); // a new width makes a new buffer
}

TEST(Canvas3, DrawsBothLinesOnTheirBaselinesByAlignment)
{
    for (int align : {0, 1, 2, 3}) {
        Preview p;
        p.canvas.textalign = align;
        p.canvas.spacing = 1;
        p.canvas.italic = true;
        p.canvas.text(QStringLiteral("Hello there\r<b>World"));
        EXPECT_EQ(p.canvas.firstline, QStringLiteral("Hello there"));
        EXPECT_EQ(p.canvas.secondline, QStringLiteral("<b>World"));

        // The same lines drawn by hand where the canvas should have put them.
        QImage expected(426, 36, QImage::Format_RGB32);
        // The canvas paints on black, so the hand-made image must start black for the comparison
        // of every pixel to hold.
        expected.fill(Qt::black);
        QPainter painter(&expected);
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(12);
        font.setItalic(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QString one = p.canvas.firstline, two = p.canvas.secondline;
        const int w1 = QuickDrawCalls::StringWidthWithSpace(painter, one, 1);
        const int w2 = QuickDrawCalls::StringWidthWithSpace(painter, two, 1, one);
        // The entries are indexed by textalign: 0 left, 1 each line centred by itself, 2 right, 3
        // both lines starting at one x, so placed that the wider one is centred. With widths 100
        // and 200, alignment 1 gives 163 and 113, alignment 3 gives 113 for both.
        const int x1[] = {0, (426 - w1) / 2, 426 - w1, (426 - std::max(w1, w2)) / 2};
        const int x2[] = {0, (426 - w2) / 2, 426 - w2, x1[3]};
        QuickDrawCalls::DrawStringWithSpace(painter, one, x1[align], 14, 1);
        QuickDrawCalls::DrawStringWithSpace(painter, two, x2[align], 30, 1, one);
        painter.end();
        EXPECT_EQ(p.canvas.buffer->image(), expected) << "alignment " << align;
    }
}

TEST(Canvas3, WrapsToItsOwnWidth)
{
    Preview p;
    p.canvas.wrapmethod = 2;
    const QString text = QStringLiteral(
        "A title much too long for one line of the preview, so it breaks in two: "
        "the canvas is only as wide as a few dozen letters of its size");
    p.canvas.text(text);
    EXPECT_FALSE(p.canvas.secondline.isEmpty());
    // The break replaces one space, so joining the lines with a space must give back the whole
    // text, with nothing lost or doubled.
    EXPECT_EQ(p.canvas.firstline + u' ' + p.canvas.secondline, text);
    EXPECT_EQ(p.canvas.alttext, text);
}

TEST(Canvas3, DrawsInItsTextColourAndReportsEachRedraw)
{
    Preview p;
    // Done before the spy is attached, so that the count below holds only the two coloured
    // redraws.
    p.canvas.text(QString()); // builds the buffer
    QSignalSpy painted(&p.canvas, &Canvas3::haspainted);
    for (const Color colour : {Color::rgb(128, 128, 128), Color::rgb(255, 0, 0)}) {
        p.canvas.textcolor = colour;
        p.canvas.text(QStringLiteral("MW"));
        QColor brightest(0, 0, 0);
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 60; ++x) {
                const QColor c = pixel(p.canvas, x, y);
                // Red alone can rank the pixels, since neither test colour has a channel stronger
                // than its red.
                if (c.red() > brightest.red())
                    brightest = c;
                // Smoothed glyph edges mix the text colour with black, so no pixel may be brighter
                // than the colour itself.
                EXPECT_LE(c.red(), colour.red());
                EXPECT_LE(c.green(), colour.green());
            }
        }
        // Guards against an empty drawing, which would pass the upper limits above: grey 128 needs
        // a pixel over 64, red 255 one over 127.
        EXPECT_GT(brightest.red(), colour.red() / 2);
    }
    ASSERT_EQ(painted.count(), 2);
    // The second signal must carry the picture of the second redraw, which is what the buffer
    // still holds.
    EXPECT_EQ(painted.at(1).at(0).value<Picture>().image(), p.canvas.buffer->image());
}

TEST(Canvas3, CanvasWithoutSizeKeepsItsLines)
{
    Canvas3 canvas; // no Textsizeevent handler: text size 0, no size
    EXPECT_EQ(canvas.size(), QSize(0, 0));
    EXPECT_FALSE(canvas.buffer);
    canvas.firstline = QStringLiteral("old");
    canvas.secondline = QStringLiteral("lines");
    canvas.text(QStringLiteral("new text"));
    EXPECT_EQ(canvas.alttext, QStringLiteral("new text"));
    EXPECT_EQ(canvas.firstline, QStringLiteral("old"));
    EXPECT_EQ(canvas.secondline, QStringLiteral("lines"));
}

TEST(Canvas3, BuildsItsBufferWhenFirstGivenText)
{
    int asked = 0;
    // Counts the questions about the text size: one while the canvas is made, and a second by the
    // time the first text has built the buffer.
    Canvas3 canvas(nullptr, [&asked] { ++asked; return 10; });
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(canvas.buffer); // it had no size when it was made
    canvas.aspectratio = 20;
    canvas.settextsize(10);
    EXPECT_FALSE(canvas.buffer);
    canvas.textcolor = Color::rgb(1, 2, 3);
    canvas.text(QStringLiteral("a"));
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(canvas.buffer);
    EXPECT_EQ(canvas.buffer->size(), QSize(200, 30));
    EXPECT_EQ(canvas.textcolor, Color::rgb(1, 2, 3)); // the text in the colour it was given
    EXPECT_EQ(canvas.firstline, QStringLiteral("a"));
}

TEST(Canvas3, SetformatDrawsAgainOnlyWhenWiderThanOnePixel)
{
    Canvas3 canvas(nullptr, [] { return 10; });
    // 0.1 x 10 leaves a canvas one pixel wide, the widest at which setformat must leave the lines
    // alone.
    canvas.aspectratio = 0.1;
    canvas.settextsize(10);
    ASSERT_EQ(canvas.width(), 1);
    canvas.alttext = QStringLiteral("first\rsecond");
    canvas.setformat();
    EXPECT_EQ(canvas.firstline, QString());

    canvas.aspectratio = 30;
    // The size is the same 10 as before; the call is repeated so that the new ratio takes effect,
    // giving 30 x 10 = 300 pixels.
    canvas.settextsize(10);
    canvas.setformat();
    EXPECT_EQ(canvas.firstline, QStringLiteral("first"));
    EXPECT_EQ(canvas.secondline, QStringLiteral("second"));
}

} // namespace
