/*
 * Checks how a title is rendered for DVD, where a picture may hold only the few key colours named
 * in DVDReduction. The tests follow the process from the inside out: first the black and white
 * decision of reducebits, then whole titles through RenderDVD, then the preview that repaints the
 * keys, and last the palette texts of DVDinfo. RenderDVD rewrites the style it is called on, so
 * each rendered case starts from a fresh Subtitle.
 */
#include "platform/Picture.h"
#include "style/RenderedBlock.h"
#include "style/Subtitle.h"

#include "style/DVDReduction.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Builds a picture row by row from wanted channel sums, each from 0 to 765. The remainder of the
// division by three is spread over green and blue so that the sum is exact: 383 becomes 127, 128,
// 128 and 589 becomes 196, 197, 196.
Picture sums(std::initializer_list<int> greys, int w, int h)
{
    Picture picture(w, h);
    int i = 0;
    for (int v : greys) {
        picture.setPixel(i % w, i / w, Color::rgb(v / 3, v / 3 + (v % 3 > 0), v / 3 + (v % 3 > 1)));
        ++i;
    }
    return picture;
}

QSet<quint32> coloursOf(const Picture &picture)
{
    QSet<quint32> found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            found.insert(picture.pixel(x, y).value);
    return found;
}

} // namespace

TEST(SubtitleDVD, ReducebitsThresholds)
{
    const Color white = Color::rgb(255, 255, 255), black = Color::rgb(0, 0, 0);
    // One pixel alone: edges read the nearest pixel, so the neighbourhood is
    // ten samples of the same sum.
    const struct { int sum; Color expected; } alone[] = {
        {589, white}, {588, white}, {384, white}, {383, black}, {192, black}, {191, black},
    };
    // Ten equal samples make the total ten times the sum, so the limit of 3840 lies between 383
    // (3830, black) and 384 (3840, white).
    for (const auto &c : alone)
        EXPECT_EQ(Subtitle::reducebits(sums({c.sum}, 1, 1), 1, 1).pixel(0, 0), c.expected) << c.sum;

    // A centre of 300 among neighbours: the total of ten samples decides.
    const int rest = (3840 - 600) / 8; // 405: a total of exactly 3840
    // The centre counts twice and its eight neighbours once: 2 x 300 + 8 x 405 = 3840, which is
    // just enough for white.
    EXPECT_EQ(Subtitle::reducebits(sums({rest, rest, rest, rest, 300, rest, rest, rest, rest}, 3, 3), 3, 3)
                  .pixel(1, 1), white);
    // Taking 1 from a single neighbour gives 3839, and the centre turns black.
    EXPECT_EQ(Subtitle::reducebits(sums({rest, rest, rest, rest, 300, rest, rest, rest, rest - 1}, 3, 3), 3, 3)
                  .pixel(1, 1), black);
    // Scaling samples at whole parts of the step.
    const Picture half = Subtitle::reducebits(sums({0, 765, 765, 0}, 4, 1), 2, 1);
    // Going from four columns to two reads source columns 0 and 2, which hold 0 and 765. Columns 1
    // and 3 hold the reverse, so a sample position off by one would be noticed.
    EXPECT_EQ(half.pixel(0, 0), black);
    EXPECT_EQ(half.pixel(1, 0), white);
}

TEST(SubtitleDVD, RenderedTitleHoldsOnlyKeyColours)
{
    const QSet<quint32> keys{DVDReduction::white.value, DVDReduction::black.value,
                             DVDReduction::red.value, DVDReduction::blue.value};
    const struct { double border, rect; int soft; bool twoOnly; } cases[] = {
        {0, 0, 0, true}, {0, 0, 2, false}, {1, 0.5, 0, false}, {0.5, 0, 0, false},
        {0.5, 0, 1, false}, {0, 0.8, 0, false}, {0, 0.8, 1, false},
    };
    // Only the case without border, box or softness is held to two colours; the others may use any
    // of the four keys.
    for (const auto &c : cases) {
        Subtitle style;
        style.standard = QStringLiteral("PAL DVD");
        style.borderalpha = c.border;
        style.rectalpha = c.rect;
        style.rectform = 2;
        style.textsoft = c.soft;
        Picture picture(720, 576), mask(720, 576, Picture::Kind::Grey);
        style.RenderDVD(QStringLiteral("Hello\rworld"), picture, mask);
        const QSet<quint32> found = coloursOf(picture);
        // With a set as its argument, contains() is a subset test: no stray colour may appear, but
        // a key may be absent.
        EXPECT_TRUE(keys.contains(found)) << c.border << " " << c.rect << " " << c.soft;
        EXPECT_TRUE(found.contains(DVDReduction::black.value));
        if (c.twoOnly) {
            EXPECT_EQ(found.size(), 2);
        }
        // Softness is turned into stronger antialiasing: the style ends with 4 instead of 1, and
        // textsoft is back at 0.
        EXPECT_EQ(style.antialiasing, c.soft == 0 ? 1 : 4);
        EXPECT_EQ(style.textsoft, 0);
        EXPECT_FALSE(style.interlaced);
    }
}

// Each case renders in colours of its own that the reduction then tells apart.
TEST(SubtitleDVD, EachCaseForcesItsColoursAndKeepsThemApart)
{
    const Color white = DVDReduction::white, black = DVDReduction::black, red = DVDReduction::red,
                blue = DVDReduction::blue;
    const Color yellow = Color::rgb(255, 255, 0), cyan = Color::rgb(0, 255, 255),
                magenta = Color::rgb(255, 0, 255), grey = Color::rgb(90, 90, 90);
    const struct {
        const char *name;
        double border, rect;
        Color textc, borderc, rectc;
        double borderalpha, rectalpha;
        QSet<quint32> keys;
    } cases[] = {
        {"plain", 0, 0, white, grey, grey, 0, 0, {white.value, black.value}},
        {"border", 0.5, 0, yellow, red, grey, 1, 0, {white.value, black.value, blue.value}},
        {"box", 0, 0.5, cyan, grey, blue, 0, 1, {white.value, black.value, blue.value}},
        {"border and box", 0.5, 0.5, white, magenta, blue, 1, 1,
         {white.value, black.value, red.value, blue.value}},
    };
    // The expected colours depend on which of border and box is visible, not on the colours the
    // style came with. The red key turns up only when both are present.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Subtitle style;
        style.standard = QStringLiteral("PAL DVD");
        // This green is not expected in any case, so a text colour that RenderDVD failed to
        // replace would be caught.
        style.textc = Color::rgb(0, 200, 0);
        style.borderc = style.rectc = grey;
        style.borderalpha = c.border;
        style.rectalpha = c.rect;
        style.borderwidth = 3;
        style.rectform = 2;
        Picture picture(720, 576), mask(720, 576, Picture::Kind::Grey);
        style.RenderDVD(QStringLiteral("Hello\rworld"), picture, mask);
        EXPECT_EQ(style.textc, c.textc);
        EXPECT_EQ(style.borderc, c.borderc);
        EXPECT_EQ(style.rectc, c.rectc);
        // Partial opacity does not survive: 0.5 becomes 1, while 0 stays 0 and keeps that part
        // switched off.
        EXPECT_EQ(style.borderalpha, c.borderalpha);
        EXPECT_EQ(style.rectalpha, c.rectalpha);
        // Compared for equality, so a key that never appears fails as surely as a colour too many.
        EXPECT_EQ(coloursOf(picture), c.keys);
    }
}

TEST(SubtitleDVD, PreviewRepaintsKeysInPaletteColours)
{
    Subtitle style;
    style.borderalpha = 0;
    style.textc = Color::rgb(10, 20, 30);
    Picture picture(720, 576), mask(720, 576, Picture::Kind::Grey), keys(720, 576);
    style.renderDVDpreview(QStringLiteral("Hi"), picture, mask, keys);
    EXPECT_TRUE(coloursOf(keys).contains(DVDReduction::black.value));
    const QSet<quint32> painted = coloursOf(picture);
    // Only two raw values may remain: 0 where nothing was painted, and the style's own text colour
    // in place of the key.
    EXPECT_EQ(painted, (QSet<quint32>{0u, Color::rgb(10, 20, 30).value}));
    // A grid of 83 by 144 points is checked instead of every pixel. The black key marks the text,
    // and the mask must be 0 there and 255 elsewhere.
    for (int y = 0; y < 576; y += 7)
        for (int x = 0; x < 720; x += 5) {
            const bool text = keys.pixel(x, y) == DVDReduction::black;
            EXPECT_EQ(mask.pixel(x, y).green(), text ? 0 : 255);
        }
}

TEST(SubtitleDVD, Info)
{
    Subtitle style;
    style.textalpha = 1;
    style.borderalpha = 0.75;
    style.rectalpha = 0;
    style.textc = Color::rgb(255, 255, 255);
    style.borderc = Color::rgb(0, 0, 100);
    const struct { const char *key; const char *value; } borderOnly[] = {
        {"textColor", "3"}, {"TextColor", "3"}, {"Outline1Color", "4"}, {"Outline2Color", "1"},
        {"BackgroundColor", "15"}, {"TextContrast", "15"}, {"Outline1Contrast", "13"},
        {"Outline2Contrast", "11"}, {"BackgroundContrast", "0"},
        {"RedMask", "(31,31,31) "}, {"BlueMask", "(63,63,63) "}, {"BlackMask", "(0,0,0) "},
        {"WhiteColor", "(0,0,0)"}, {"WhiteMask", "(255,255,255)"},
        {"RedColor", "(127,127,177) "}, {"BlueColor", "(0,0,100) "},
        {"Comments", "Palette 3 (255,255,255)  4 (127,127,177)  1 (0,0,100) "},
        {"nonsense", ""},
    };
    // Contrasts are opacities on a scale of 15 with the fraction dropped: 0.75 gives 11.25, so 11.
    // The first outline lies halfway between text and border: (1 + 0.75) / 2 x 15 = 13.125, so 13,
    // and its colour is the mean (127,127,177). The trailing spaces are part of the expected
    // texts, and an unknown key gives an empty one.
    for (const auto &c : borderOnly)
        EXPECT_EQ(style.DVDinfo(QString::fromLatin1(c.key)), QString::fromLatin1(c.value)) << c.key;

    // The border stays at 0.75 here. With a box as well, the second outline's contrast matches the
    // box: 0.4 x 15 = 6.
    style.rectalpha = 0.4;
    EXPECT_EQ(style.DVDinfo(QStringLiteral("Outline1Color")), QStringLiteral("1"));
    EXPECT_EQ(style.DVDinfo(QStringLiteral("Outline2Color")), QStringLiteral("0"));
    EXPECT_EQ(style.DVDinfo(QStringLiteral("Outline2Contrast")), QStringLiteral("6"));

    // With neither border nor box the two outline contrasts step down evenly from 15 to 10 and 5,
    // and the palette lists the text colour alone.
    style.borderalpha = style.rectalpha = 0;
    EXPECT_EQ(style.DVDinfo(QStringLiteral("Comments")), QStringLiteral("Palette 3 (255,255,255) "));
    EXPECT_EQ(style.DVDinfo(QStringLiteral("Outline1Contrast")), QStringLiteral("10"));
    EXPECT_EQ(style.DVDinfo(QStringLiteral("Outline2Contrast")), QStringLiteral("5"));
}
