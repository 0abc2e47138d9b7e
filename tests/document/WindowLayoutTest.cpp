/*
 * Checks the arithmetic behind the document window's layout as plain calculations, with no window
 * on the screen. setlayout turns the open sections, the player and the window's height into
 * positions, heights and switches for the controls, and setwidth turns the margins and sizes into
 * the width of the text canvas. Most tests start from a default Input, change a few fields and
 * compare exact pixels, so a changed distance in the layout shows up here as a changed number. The
 * section headers' texts are checked in the same way.
 */
#include "document/WindowLayout.h"
#include "monitor/MonitorRenderer.h"

#include <gtest/gtest.h>

using namespace WindowLayout;

namespace {

// Sets only the switches of the sections and the preview; the player and the window's height keep
// their defaults.
Input allSections(bool open)
{
    Input in;
    in.styleOpen = in.exportOpen = in.movieOpen = in.previewOpen = open;
    in.previewVisible = open;
    return in;
}

} // namespace

// The editor takes what is left: it begins at 81, is 428 high and ends 14 above the window's
// bottom, 81 + 428 + 14 = 523. The selector reaches one pixel beyond it above and below, hence 80
// and 430.
TEST(WindowLayout, AllSectionsClosed)
{
    const Result r = setlayout(allSections(false));
    EXPECT_EQ(r.exportHeaderTop, 24);
    EXPECT_EQ(r.movieHeaderTop, 43);
    EXPECT_EQ(r.previewHeaderTop, 61);
    EXPECT_EQ(r.titlelistTop, 81);
    EXPECT_EQ(r.titlelistHeight, 428);
    EXPECT_EQ(r.titlelistselectorTop, 80);
    EXPECT_EQ(r.titlelistselectorHeight, 430);
    EXPECT_EQ(r.windowHeight, 523);
    EXPECT_FALSE(r.styleControlsVisible);
    EXPECT_FALSE(r.exportControlsVisible);
    EXPECT_FALSE(r.movieVisible);
    EXPECT_FALSE(r.stripsVisible);
    EXPECT_FALSE(r.previewPlaced);
}

// With everything open the editor is held at 50 and the window grows instead: 529 + 50 + 14 = 593.
// The strips show because a movie is set as well as its section being open.
TEST(WindowLayout, AllSectionsOpenGrowTheWindow)
{
    Input in = allSections(true);
    in.playerHasMovie = true;
    const Result r = setlayout(in);
    EXPECT_EQ(r.exportHeaderTop, 139);
    EXPECT_EQ(r.exportGroupTop, 151);
    EXPECT_EQ(r.exportPopupTop, 170);
    EXPECT_EQ(r.exportButtonTop, 169);
    EXPECT_EQ(r.movieHeaderTop, 193);
    EXPECT_EQ(r.player, QRect(21, 210, 320, 180));
    EXPECT_EQ(r.movieCanvas, QRect(19, 208, 324, 168));
    EXPECT_EQ(r.movieGroup, QPoint(351, 210));
    EXPECT_EQ(r.timeline.top(), 394);
    EXPECT_EQ(r.waveform.top(), 424);
    EXPECT_EQ(r.timeline.width(), 600);
    EXPECT_TRUE(r.stripsVisible);
    EXPECT_EQ(r.previewHeaderTop, 465);
    EXPECT_EQ(r.previewTop, 480);
    EXPECT_EQ(r.windowHeight, 593);
    EXPECT_EQ(r.titlelistTop, 529);
    EXPECT_EQ(r.titlelistHeight, 50);
    // The grown window lays out the same way, without growing again.
    in.windowHeight = r.windowHeight;
    const Result again = setlayout(in);
    EXPECT_EQ(again.windowHeight, 593);
    EXPECT_EQ(again.titlelistHeight, 50);
}

TEST(WindowLayout, MovieAllowanceFollowsThePlayerHeight)
{
    // The expected M fits the player's height plus 80, with the height taken as at least 192: 192
    // gives 272 and 240 gives 320. The canvas has another lower bound, 180, so heights of 100 and
    // 180 both give 168.
    const std::pair<int, int> cases[] = {{100, 272}, {180, 272}, {191, 272}, {192, 272}, {240, 320}};
    for (const auto &[height, M] : cases) {
        Input in = allSections(false);
        in.movieOpen = true;
        in.player.setHeight(height);
        const Result r = setlayout(in);
        EXPECT_EQ(r.M, M) << height;
        EXPECT_EQ(r.movieCanvas.height(), qMax(height, 180) - 12) << height;
        EXPECT_FALSE(r.stripsVisible); // no movie, yet their heights count
    }
}

// At 593 exactly 50 remain for the editor; at 592 it would be 49, so the window grows by the one
// missing pixel.
TEST(WindowLayout, AnEditorOfExactlyFiftyLeavesTheWindowAlone)
{
    Input in = allSections(true);
    in.windowHeight = 593;
    EXPECT_EQ(setlayout(in).windowHeight, 593);
    in.windowHeight = 592;
    EXPECT_EQ(setlayout(in).windowHeight, 593);
}

TEST(WindowLayout, DVDFormatsDisableSoftnessAndShadow)
{
    struct Case {
        const char *format;
        double border, rect;
        bool shadow, text, others;
    };
    // For the DVD formats, in capitals or not, the text keeps its softness only while the border
    // or the rectangle has an alpha of 0; with both at 0.5 it is lost. The other formats leave
    // everything enabled.
    const Case cases[] = {
        {"TIFF-DVD", 0, 0.5, false, true, false},
        {"BMP-DVD", 0.5, 0, false, true, false},
        {"tiff-dvd", 0.5, 0.5, false, false, false},
        {"PNG", 0.5, 0.5, true, true, true},
        {"", 1, 1, true, true, true},
    };
    for (const Case &c : cases) {
        Input in;
        in.fourColour = MonitorRenderer::isDVDFormat(QString::fromLatin1(c.format));
        in.borderalpha = c.border;
        in.rectalpha = c.rect;
        const Result r = setlayout(in);
        EXPECT_EQ(r.shadowGroupEnabled, c.shadow) << c.format;
        EXPECT_EQ(r.textSoftEnabled, c.text) << c.format;
        EXPECT_EQ(r.borderSoftEnabled, c.others) << c.format;
        EXPECT_EQ(r.rectSoftEnabled, c.others) << c.format;
        EXPECT_EQ(r.shadowMarkerEnabled, c.others) << c.format;
    }
}

TEST(WindowLayout, SectionHeaders)
{
    EXPECT_EQ(styleHeader(true, "Style", "Helvetica 36"), "Style");
    EXPECT_EQ(styleHeader(false, "Style", "Helvetica 36"), "Style: Helvetica 36");
    EXPECT_EQ(styleHeader(false, "", "Helvetica 36"), ": Helvetica 36");
    EXPECT_EQ(exportHeader(true, "Export", "^1 ^2 ^3", "PAL", "PNG", "/out"), "Export");
    // Each mark is replaced once, at its first place, so the second ^2 stays in the text as it is.
    EXPECT_EQ(exportHeader(false, "Export", "^1, ^2 in ^3 (^2)", "PAL", "PNG", "/out"),
              "PAL, PNG in /out (^2)");
    EXPECT_EQ(exportHeader(false, "Export", "no fields", "PAL", "PNG", "/out"), "no fields");
}

TEST(WindowLayout, WidthOfThePalExample)
{
    // (648 - 72) * 768 / 720 = 614.4, cut to 614. The canvas is 12 * 614 / 36 = 204.67 wide, cut
    // to 204; with 48 in place of 12 it is 818.
    const WidthResult r = setwidth({72, 648, 720, 768, 36, 12});
    ASSERT_TRUE(r.apply);
    EXPECT_FALSE(r.rightChanged);
    EXPECT_EQ(r.textAreaWidth, 614);
    EXPECT_DOUBLE_EQ(r.aspectratio, 614.0 / 36.0);
    EXPECT_EQ(r.canvasWidth, 204);
    EXPECT_EQ(r.canvasHeight, 36);
    // 204 pixels would be below the window's minimum width: no bound, the
    // user can widen the window.
    EXPECT_EQ(r.maximumWidth, WindowLayout::kNoMaximumWidth);
    EXPECT_EQ(setwidth({72, 648, 720, 768, 36, 12, 100}).maximumWidth, 204);
    EXPECT_EQ(setwidth({72, 648, 720, 768, 36, 48}).maximumWidth, 818);
}

TEST(WindowLayout, RightMarginStaysRightOfTheLeft)
{
    // Equal margins would leave no width, so the right one is moved to 601 and rightChanged tells
    // the caller.
    const WidthResult r = setwidth({600, 600, 720, 768, 36, 12});
    EXPECT_TRUE(r.rightChanged);
    EXPECT_EQ(r.right, 601);
    EXPECT_EQ(r.textAreaWidth, 1); // 768 / 720, fraction dropped
}

TEST(WindowLayout, SizeOrWidthBelowOneSkipsTheWidth)
{
    // The third and the fifth value are divisors in the calculation, so with either below one
    // there is no result to apply.
    EXPECT_FALSE(setwidth({72, 648, 720, 768, 0, 12}).apply);
    EXPECT_FALSE(setwidth({72, 648, 0, 768, 36, 12}).apply);
    EXPECT_FALSE(setwidth({72, 648, 720, 768, -3, 12}).apply);
}
