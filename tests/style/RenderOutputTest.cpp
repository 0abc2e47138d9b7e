// The renderers' pixels over a table of styles, pinned by checksums of the
// colour picture and the mask taken before the renderer was made faster:
// a faster stage must give every pixel exactly as before. (The sums are those
// of a first render on a thread: later ones once drew large glyphs a fraction
// of a pixel off, see OutlineOffsets.)
#include "platform/Picture.h"
#include "style/RenderedBlock.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <functional>
#include <string>
#include <thread>

namespace {

enum class Renderer { Full, Fast, DVD };

// One row of the table: the style starts from the defaults of standard, set changes it, and the
// two sums are what the result must hash to. The sums depend on every setting and on the shared
// text, so changing either calls for new sums.
struct Case {
    const char *name;
    const char *standard;
    Renderer renderer;
    bool colourMask; // the mask given as a colour picture
    std::function<void(Subtitle &)> set;
    const char *pictureSum;
    const char *maskSum;
};

std::string checksum(const Picture &picture)
{
    // The rows' pixels only: the padding at a row's end is no pixel.
    const qsizetype bytes = picture.width() * (picture.kind() == Picture::Kind::Colour ? 4 : 1);
    // Rows are hashed from top to bottom. A colour pixel counts with all four of its bytes, so a
    // change in the fourth alters the sum as well.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < picture.height(); ++y)
        hash.addData(QByteArrayView(picture.image().constScanLine(y), bytes));
    return hash.result().toHex().toStdString();
}

// Bold, italic and underline on both sides of a line break, so that each row of the table goes
// through the changes of face and through two lines.
const QString text = QStringLiteral("The <b>quick</b> brown <i>fox</i> jumps\rover the <u>lazy</u> dog");

const Case cases[] = {
    {"defaults: border, interlace", "PAL", Renderer::Full, false, [](Subtitle &) {},
     "507e4fe6c536aa645165cc2f10435d85c6c46083",
     "30aa068fb82989d4286ded58f6f560a69038d003"},
    {"soft shadow as exported", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.shadowalpha = 0.5;
         s.shadowsoft = 2;
         // set runs on a style that is already built, so height holds the standard's value here.
         s.size = s.height / 16;
     },
     "1aba70d0688aa8308f9197ea68d9e0821852f7a8",
     "959396c210343f91e8c5d7ac4188ab282287fd93"},
    {"soft border and text, part opaque, coloured", "NTSC", Renderer::Full, false,
     [](Subtitle &s) {
         s.borderwidth = 3;
         s.bordersoft = 2;
         s.borderalpha = 0.8;
         s.borderc = Color::rgb(200, 30, 60);
         s.textalpha = 0.6;
         s.textsoft = 1;
         s.textc = Color::rgb(10, 220, 90);
     },
     "52ca845573b363416f3f4d783d3d54c3632a744a",
     "2d040d43ebec0d06b2d14283a20262b3a37e4073"},
    {"text fainter than border shows through", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.borderalpha = 0.9;
         s.textalpha = 0.3;
         s.interlaced = false;
     },
     "bb05b52e569fb81febd3cae81acdddd01002c386",
     "9fa9058677af2112eaa20821fd6469b97b71543c"},
    {"soft box round the block, shadow far off", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.rectalpha = 0.7;
         s.rectsoft = 3;
         s.rectform = 1;
         s.rectc = Color::rgb(30, 60, 200);
         s.shadowalpha = 1;
         // Offsets of opposite sign, so that the two directions cannot be swapped without changing
         // the sums.
         s.shadowx = -9;
         s.shadowy = 7;
         s.shadowc = Color::rgb(250, 240, 5);
     },
     "b40c1937ede4d8d307657b467fe9a878fe1985d1",
     "1bb8a6cebc27c07c86df8975bd50daf7a0bb3905"},
    {"box per line", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.rectalpha = 1;
         s.rectform = 2;
         s.borderalpha = 0;
     },
     "9d950052441f5b3e78ec10539b8fa46ba62b6006",
     "c1fb3b241dc500667bb5e4b6ba4372f434229484"},
    {"box over the text area, letter spacing and leading", "HD 1080p", Renderer::Full, false,
     [](Subtitle &s) {
         s.rectalpha = 0.4;
         s.rectsoft = 1;
         s.rectform = 3;
         s.spacing = 2.5;
         s.leading = 6;
     },
     "d310c70ef795d1bb79d580d857dd65c4c2a22387",
     "6c1ab17ce1a3538ac405dd445714f0663bd1b47f"},
    {"block cut by the frame's top and left", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.ver->value = 4;
         s.halign = 0;
         // The negative position and the negative shadow offsets put parts of the layers before
         // column and row 0, so this row pins the clipping there.
         s.left->value = -40;
         s.shadowalpha = 0.8;
         s.shadowsoft = 1;
         s.shadowx = -12;
         s.shadowy = -12;
     },
     "79149e0b40cd5f030944ad9ae17718051f07acee",
     "a9535da132433dfbda905acff28c54db61204ba3"},
    {"block cut by the frame's bottom", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.ver->value = 570;
         s.shadowalpha = 0.6;
         s.shadowy = 9;
     },
     "34bbe13806359633caec7dc370eac170bf6f2101",
     "b454d15148df8f87e4ed132926a059c6a8d0e932"},
    {"mask as a colour picture", "PAL", Renderer::Full, true,
     [](Subtitle &s) {
         // The picture's sum is that of the soft shadow row with the grey mask, as the kind of
         // mask has no bearing on the colours. The mask's own sum differs because its rows are
         // hashed at four bytes a pixel.
         s.shadowalpha = 0.5;
         s.shadowsoft = 2;
     },
     "1aba70d0688aa8308f9197ea68d9e0821852f7a8",
     "b34d8cb96100005de04bbca2bcb1863e02d648fd"},
    {"fast: box and text", "PAL", Renderer::Fast, false,
     [](Subtitle &s) {
         s.rectalpha = 0.5;
         s.rectform = 1;
         s.rectsoft = 2;
     },
     "5bdd1798a3928d9349e55f9507699e07621a5925",
     "5f3ce02bf9aada6d94fbaef8c6d64eb4db59b1af"},
    {"DVD: border and box", "PAL DVD", Renderer::DVD, false,
     [](Subtitle &s) {
         s.rectalpha = 0.5;
         s.rectform = 2;
     },
     "cfb468137672fe91245bf2de05d8cc5829cb534e",
     "b7df59630b963b7f82718c570584509a789ee2f7"},
    {"DVD: plain hard text", "PAL DVD", Renderer::DVD, false,
     [](Subtitle &s) {
         s.borderalpha = 0;
     },
     "14a676df925154e52ae1a965936f9e16ba375e85",
     "d5cef318e8264b3c29c1bdea5d4a421855e2acbc"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class RenderOutput : public ::testing::TestWithParam<Case> {};

// The call draws into picture and mask, while its return value tells whether it broke off and with
// what message.
RenderedBlock renderCase(const Case &c, Picture &picture, Picture &mask, Subtitle &style)
{
    switch (c.renderer) {
    case Renderer::Full: return style.render(text, picture, mask);
    case Renderer::Fast: return style.RenderFast(text, picture, mask);
    case Renderer::DVD: return style.RenderDVD(text, picture, mask);
    }
    return {};
}

// Carries a render's outcome out of the thread that made it, so the checks can run on the test's
// own thread.
struct Rendered {
    Picture picture;
    Picture mask;
    bool error = false;
    QString message;
};

// Style and pictures are new at each call, so no case inherits settings or pixels from another;
// what may last between calls lies in the renderer or the thread.
Rendered rendered(const Case &c)
{
    Subtitle style{QString::fromLatin1(c.standard)};
    c.set(style);
    // Made after set has run, so that the pictures take the frame size the style ends up with.
    Rendered r{Picture(style.width, style.height),
               Picture(style.width, style.height, c.colourMask ? Picture::Kind::Colour : Picture::Kind::Grey),
               false, QString()};
    const RenderedBlock found = renderCase(c, r.picture, r.mask, style);
    r.error = found.brokeOff;
    r.message = found.message;
    return r;
}

// What a title looks like must not depend on what the thread drew before:
// each case is drawn on a thread that drew nothing, and again after the
// whole table was drawn at its sizes, small text ("Tg" for the boxes) and
// large glyphs mixed.
void drawTableOnce()
{
    // A static local is initialised once per process, so the table is drawn by the first test that
    // gets here and the later ones reuse that state. It is drawn on the calling thread, the same
    // one that makes the second render.
    static const bool drawn = [] {
        for (const Case &c : cases)
            rendered(c);
        return true;
    }();
    (void)drawn;
}

void expectPinned(const Case &c, const Rendered &r)
{
    // ASSERT leaves this function but not its caller, so a failure in the first render does not
    // keep the second from being checked.
    ASSERT_FALSE(r.error);
    ASSERT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    EXPECT_EQ(checksum(r.picture), c.pictureSum) << "colour picture";
    EXPECT_EQ(checksum(r.mask), c.maskSum) << "mask";
}

TEST_P(RenderOutput, PixelsAreAsBefore)
{
    const Case &c = GetParam();
    Rendered first;
    // The new thread starts with fresh thread-local state. Joining it at once means first is
    // completely written before it is read.
    std::thread([&] { first = rendered(c); }).join();
    {
        // The trace lasts until its scope ends; the braces keep it off failures of the second
        // render.
        SCOPED_TRACE("on a thread that drew nothing before");
        expectPinned(c, first);
    }
    drawTableOnce();
    SCOPED_TRACE("after the whole table");
    expectPinned(c, rendered(c));
}

INSTANTIATE_TEST_SUITE_P(Styles, RenderOutput, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             // GoogleTest allows no spaces or punctuation in these names, so the
                             // index stands in for the case's name. Inserting a row renumbers the
                             // tests after it.
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
