// The renderers' pixels over a table of styles, pinned by checksums of the
// colour picture and the mask taken before the renderer was made faster:
// a faster stage must give every pixel exactly as before.
#include "style/Subtitle.h"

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
     "507e4fe6c536aa645165cc2f10435d85c6c46083",
     "30aa068fb82989d4286ded58f6f560a69038d003"},
    {"soft shadow as exported", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.shadowalpha = 0.5;
         s.shadowsoft = 2;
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
     "19fc669c3e58a39766e74ab26f0162141595e8ca",
     "c1fb3b241dc500667bb5e4b6ba4372f434229484"},
    {"box over the text area, letter spacing and leading", "HD 1080p", Renderer::Full, false,
     [](Subtitle &s) {
         s.rectalpha = 0.4;
         s.rectsoft = 1;
         s.rectform = 3;
         s.spacing = 2.5;
         s.leading = 6;
     },
     "dc4eb8e3a72664ca11fca8c95d897f9e2f7d75a7",
     "cb898e648cdb306689e0db1d1349ef07cf56164a"},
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
     "fd3441331c6aa56fe962fedb745db3594db291ab",
     "8706511483ffc2bb85841fffd014e8e776800b33"},
    {"block cut by the frame's bottom", "PAL", Renderer::Full, false,
     [](Subtitle &s) {
         s.ver->value = 570;
         s.shadowalpha = 0.6;
         s.shadowy = 9;
     },
     "c557533069d208d48efec7c91f7d4fd11d0d449b",
     "7c3acd71c089c4a6aaaee6191cf61c33619e1e9d"},
    {"mask as a colour picture", "PAL", Renderer::Full, true,
     [](Subtitle &s) {
         s.shadowalpha = 0.5;
         s.shadowsoft = 2;
     },
     "73a6722a067226d8b1df0cb9d7b336f9c4fed72a",
     "714296f02f6a3d9283ec238f457249af32d7304c"},
    {"fast: box and text", "PAL", Renderer::Fast, false,
     [](Subtitle &s) {
         s.rectalpha = 0.5;
         s.rectform = 1;
         s.rectsoft = 2;
     },
     "9b600f701f0a617792fcdf035314d3ae51711c9e",
     "be8f9bcd74e020ddb38d89ff0d5a6b9fe8a3fc9a"},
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

TEST_P(RenderOutput, PixelsAreAsBefore)
{
    const Case &c = GetParam();
    Subtitle style{QString::fromLatin1(c.standard)};
    c.set(style);
    Picture picture(style.width, style.height);
    Picture mask(style.width, style.height, c.colourMask ? Picture::Kind::Colour : Picture::Kind::Grey);
    switch (c.renderer) {
    case Renderer::Full: style.render(text, picture, mask); break;
    case Renderer::Fast: style.RenderFast(text, picture, mask); break;
    case Renderer::DVD: style.RenderDVD(text, picture, mask); break;
    }
    ASSERT_FALSE(style.error);
    ASSERT_TRUE(style.rendermessage.isEmpty()) << style.rendermessage.toStdString();
    EXPECT_EQ(checksum(picture), c.pictureSum) << "colour picture";
    EXPECT_EQ(checksum(mask), c.maskSum) << "mask";
}

INSTANTIATE_TEST_SUITE_P(Styles, RenderOutput, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
