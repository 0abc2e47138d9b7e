// The renderers' pixels over a table of styles, pinned by checksums of the
// colour picture and the mask taken before the renderer was made faster:
// a faster stage must give every pixel exactly as before.
#include "platform/Picture.h"
#include "style/RenderedBlock.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <functional>
#include <string>

namespace {

enum class Renderer { Full, Fast, DVD };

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
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < picture.height(); ++y)
        hash.addData(QByteArrayView(picture.image().constScanLine(y), bytes));
    return hash.result().toHex().toStdString();
}

const QString text = QStringLiteral("The <b>quick</b> brown <i>fox</i> jumps\rover the <u>lazy</u> dog");

const Case cases[] = {
    {"defaults: border, interlace", "PAL", Renderer::Full, false, [](Subtitle &) {},
     "1dd4cf1f680726295ada7d5be50a73a0e6d355e0",
     "085a9cf140b438a65a4a6467306d71efd2cd1dfe"},
    {"soft shadow as exported", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.shadowalpha = 0.5;
         s.shadowsoft = 2;
         s.size = s.height / 16;
     },
     "fcaa48b23e678005238a820fbcb9b9e34de5969f",
     "a3dca71c185f8bb23d12f20092e9ea3a053084ef"},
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
     "69bdd3517ba9dbf1b36f587185ec07c5f51be3b3",
     "85bca84d935e86509a8c86b1884bc4bb0950602d"},
    {"text fainter than border shows through", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.borderalpha = 0.9;
         s.textalpha = 0.3;
         s.interlaced = false;
     },
     "a1262c2cad3f2268577a2b7b8dd8d56e4ec0364c",
     "7ad43d908d4851f113c8acfa3175f22fce7dbef9"},
    {"soft box round the block, shadow far off", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.rectalpha = 0.7;
         s.rectsoft = 3;
         s.rectform = 1;
         s.rectc = Color::rgb(30, 60, 200);
         s.shadowalpha = 1;
         s.shadowx = -9;
         s.shadowy = 7;
         s.shadowc = Color::rgb(250, 240, 5);
     },
     "1a464191da3b6fe70f333deb36e6a6d047d16b29",
     "a089f120992a7c87837570fb4b7e52883c70faaa"},
    {"box per line", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.rectalpha = 1;
         s.rectform = 2;
         s.borderalpha = 0;
     },
     "2f2e45c269638440bfc6837089ae22919e77a691",
     "c1fb3b241dc500667bb5e4b6ba4372f434229484"},
    {"box over the text area, letter spacing and leading", "HD 1080p", Renderer::Full, false,
     [](Subtitle &s) {
         s.rectalpha = 0.4;
         s.rectsoft = 1;
         s.rectform = 3;
         s.spacing = 2.5;
         s.leading = 6;
     },
     "300bbadfc865a7ed76be23235394efc05cbf8f5c",
     "71764cd681f7576bc0f4a0b8e22827164c11b2b6"},
    {"block cut by the frame's top and left", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.ver->value = 4;
         s.halign = 0;
         s.left->value = -40;
         s.shadowalpha = 0.8;
         s.shadowsoft = 1;
         s.shadowx = -12;
         s.shadowy = -12;
     },
     "2e265918535baa014b0044658e743057d6b7cd4d",
     "16ad474a2dbd2af3d1a71e824e36910ad12aa370"},
    {"block cut by the frame's bottom", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.ver->value = 570;
         s.shadowalpha = 0.6;
         s.shadowy = 9;
     },
     "bfb392d54f58208ba4238853878cb6df457ad35b",
     "2a6664ec07a957a428e7cf75cfcc69acdc9b9d67"},
    {"mask as a colour picture", "PAL", Renderer::Full, true,
     [](Subtitle &s) {
         s.shadowalpha = 0.5;
         s.shadowsoft = 2;
     },
     "fcaa48b23e678005238a820fbcb9b9e34de5969f",
     "17ef854231c0fb6674b327430862de2edf9bf1bb"},
    {"fast: box and text", "PAL", Renderer::Fast, false,
     [](Subtitle &s) {
         s.rectalpha = 0.5;
         s.rectform = 1;
         s.rectsoft = 2;
     },
     "d3abac6cee74e7a3422e1ff0cdf505357904ebc2",
     "0111a9d89bf8d4d3ede4bbc55d15021a33576bbd"},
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

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class RenderOutput : public ::testing::TestWithParam<Case> {};

RenderedBlock renderCase(const Case &c, Picture &picture, Picture &mask, Subtitle &style)
{
    switch (c.renderer) {
    case Renderer::Full: return style.render(text, picture, mask);
    case Renderer::Fast: return style.RenderFast(text, picture, mask);
    case Renderer::DVD: return style.RenderDVD(text, picture, mask);
    }
    return {};
}

struct Rendered {
    Picture picture;
    Picture mask;
    bool error = false;
    QString message;
};

Rendered rendered(const Case &c)
{
    Subtitle style{QString::fromLatin1(c.standard)};
    c.set(style);
    Rendered r{Picture(style.width, style.height),
               Picture(style.width, style.height, c.colourMask ? Picture::Kind::Colour : Picture::Kind::Grey),
               false, QString()};
    const RenderedBlock found = renderCase(c, r.picture, r.mask, style);
    r.error = found.brokeOff;
    r.message = found.message;
    return r;
}

// Qt draws a font's first glyphs in a process a little differently from
// later ones (its glyph caches), so what a title looks like depends on what
// was drawn before. Every case is checked after the whole table was drawn
// once, which leaves the same caches whatever ran before.
void drawTableOnce()
{
    static const bool drawn = [] {
        for (const Case &c : cases)
            rendered(c);
        return true;
    }();
    (void)drawn;
}

TEST_P(RenderOutput, PixelsAreAsBefore)
{
    const Case &c = GetParam();
    drawTableOnce();
    const Rendered r = rendered(c);
    ASSERT_FALSE(r.error);
    ASSERT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    EXPECT_EQ(checksum(r.picture), c.pictureSum) << "colour picture";
    EXPECT_EQ(checksum(r.mask), c.maskSum) << "mask";
}

INSTANTIATE_TEST_SUITE_P(Styles, RenderOutput, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
