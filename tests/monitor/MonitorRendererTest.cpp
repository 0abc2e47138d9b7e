/*
 * Checks how a style turns into window sizes, change keys and rendered pictures. A renderer is
 * first set up for the style's standard with init, which sizes its pictures; render then fills
 * them for a text and an export format. The change key sums up the inputs of a render, and takeKey
 * remembers the last one so that an unchanged title can be skipped. An empty string from init or
 * render means success.
 */
#include "monitor/MonitorRenderer.h"
#include "monitor/MonitorSize.h"

#include "style/Subtitle.h"

#include <gtest/gtest.h>

namespace {

TEST(MonitorSize, SizeTable)
{
    struct Case {
        QString standard;
        int mode;
        QSize size;
    };
    // Modes 0 to 2 are quarter, half and full size with square pixels, and mode 3 is the stored
    // raster: PAL is 768 wide when shown square but 720 as stored. Modes outside 0 to 3 give an
    // empty size.
    const std::vector<Case> cases = {
        {"PAL", 0, {192, 144}},        {"PAL", 1, {384, 288}},
        {"PAL", 2, {768, 576}},        {"PAL", 3, {720, 576}},
        {"HDV 1080i", 0, {480, 270}},  {"HDV 1080i", 1, {960, 540}},
        {"HDV 1080i", 2, {1920, 1080}}, {"HDV 1080i", 3, {1440, 1080}},
        {"PAL", 4, {0, 0}},            {"PAL", -1, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(monitorSize(c.mode, Subtitle(c.standard)), c.size) << c.standard.toStdString()
                                                                     << " " << c.mode;
}

TEST(MonitorRenderer, TheSameKeyRendersNothing)
{
    Subtitle style;
    MonitorRenderer renderer;
    const QByteArray key = MonitorRenderer::changeKey(style, "Hi", "TIFF-RLE", "black");
    EXPECT_TRUE(renderer.takeKey(key));
    // Format and background names are compared without regard to case, so this is the key already
    // taken.
    EXPECT_FALSE(renderer.takeKey(MonitorRenderer::changeKey(style, "Hi", "tiff-rle", "Black")));
}

TEST(MonitorRenderer, EverythingThatShapesThePictureChangesTheKey)
{
    Subtitle style;
    const QByteArray base = MonitorRenderer::changeKey(style, "Hi", "TIFF-RLE", "black");
    EXPECT_NE(MonitorRenderer::changeKey(style, "Ho", "TIFF-RLE", "black"), base);
    EXPECT_NE(MonitorRenderer::changeKey(style, "Hi", "TIFF-DVD", "black"), base);
    EXPECT_NE(MonitorRenderer::changeKey(style, "Hi", "TIFF-RLE", "movie"), base);
    // Parts never run into each other.
    EXPECT_NE(MonitorRenderer::changeKey(style, "Hi", "", "black"),
              MonitorRenderer::changeKey(style, "Hi", "black", ""));

    const std::vector<std::function<void(Subtitle &)>> edits = {
        [](Subtitle &s) { s.rectform += 1; },
        [](Subtitle &s) { s.framerate = QStringLiteral("29.97 DF"); },
        [](Subtitle &s) { s.shadowx += 1; },
        [](Subtitle &s) { s.italic = !s.italic; },
    };
    // A fresh style for each edit means a changed key can come from that one edit only.
    for (std::size_t i = 0; i < edits.size(); ++i) {
        Subtitle edited;
        edits[i](edited);
        EXPECT_NE(MonitorRenderer::changeKey(edited, "Hi", "TIFF-RLE", "black"), base) << i;
    }
}

TEST(MonitorRenderer, PicturesFollowTheStandardAndAZeroSizeMakesNone)
{
    MonitorRenderer renderer;
    Subtitle hd(QStringLiteral("4K"));
    EXPECT_TRUE(renderer.needsInit(hd));
    EXPECT_EQ(renderer.init(hd), QString());
    EXPECT_EQ(renderer.frame2.size(), QSize(4096, 2160));
    EXPECT_EQ(renderer.alpha.kind(), Picture::Kind::Grey);
    EXPECT_FALSE(renderer.needsInit(Subtitle(QStringLiteral("4k"))));

    Subtitle none(QStringLiteral("no such standard"));
    // A zero height is no error, but the 4K pictures of the earlier init must go, or stale ones
    // would be shown.
    none.height = 0;
    EXPECT_EQ(renderer.init(none), QString());
    EXPECT_TRUE(renderer.frame2.isNull());
    EXPECT_TRUE(renderer.alpha.isNull());
}

TEST(MonitorRenderer, DVDFramesComeAndGoWithTheFormat)
{
    Subtitle style;
    const QByteArray before = style.backup();
    MonitorRenderer renderer;
    ASSERT_EQ(renderer.init(style), QString());

    ASSERT_EQ(renderer.render(style, "A", "TIFF-RLE", nullptr), QString());
    EXPECT_TRUE(renderer.dvdframe.isNull());

    ASSERT_EQ(renderer.render(style, "A", "bmp-dvd", nullptr), QString());
    // The format's ending asks for the DVD picture, in lower case too, and its size follows the
    // PAL style.
    ASSERT_FALSE(renderer.dvdframe.isNull());
    EXPECT_EQ(renderer.dvdframe.size(), QSize(720, 576));
    EXPECT_EQ(style.backup(), before); // the DVD settings went to a copy

    ASSERT_EQ(renderer.render(style, "A", "PNG", nullptr), QString());
    EXPECT_TRUE(renderer.dvdframe.isNull());
}

} // namespace
