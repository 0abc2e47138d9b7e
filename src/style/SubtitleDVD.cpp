/*
 * Turns titles into pictures of four key colours for a DVD subpicture and reports what those
 * colours stand for. RenderDVD forces settings on the style, renders through TitleRender and maps
 * each pixel of the frame to a key colour. renderDVDpreview asks DVDinfo for the real colours and
 * contrasts first, because RenderDVD overwrites the fields that DVDinfo reads, and paints them
 * over the keys afterwards. reducebits stands apart: it uses no style settings and works on the
 * picture it is given.
 */
#include "style/Subtitle.h"

#include "platform/NilObjectError.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/DVDReduction.h"
#include "style/RenderedBlock.h"
#include "style/TitleRender.h"

#include <algorithm>

using Numbers::toInt32;

namespace {

// DVDinfo fills this from the opacities. With neither border nor box, emphasis stays false and
// both outlines are the text colour at lower contrast.
struct Palette {
    int outline1 = 3, outline2 = 3;            // palette entries
    Color colour1, colour2;                    // their colours
    double contrast1 = 0, contrast2 = 0;       // 0 transparent .. 15 opaque
    bool emphasis = false;                     // a border or a box
};

// Averages channel by channel in whole numbers, so 255 and 0 give 127.
Color mean(Color a, Color b)
{
    return Color::rgb((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Mask greys run against contrast, as white is transparent: 0 gives 255, 8 gives 255 - 136 = 119
// and 15 gives 0.
int greyOfContrast(double contrast)
{
    return toInt32(255 - contrast * 255 / 15);
}

QString number(double value)
{
    return QString::number(Numbers::roundToInt32(value));
}

} // namespace

// The forced settings stay on the style after the call, and textsoft, which helps to choose the
// case, is cleared. A second call on the same style can therefore take another case, so work on a
// copy made with clone() if the settings are still needed.
RenderedBlock Subtitle::RenderDVD(const QString &text, Picture &picture, Picture &mask,
                                  EventReceiver *receiver, const CancelToken *cancel)
{
    const bool dvdStandard = Text::equalsIgnoreCase(standard, QStringLiteral("PAL DVD"))
                             || Text::equalsIgnoreCase(standard, QStringLiteral("NTSC DVD"));
    // This and caseFor() below need the original textsoft, which is why it is cleared only just
    // before rendering.
    antialiasing = dvdStandard && textsoft == 0 ? 1 : 4;
    bordersoft = 0;
    rectsoft = 0;
    textc = DVDReduction::white;
    textalpha = 1.0;
    shadowalpha = 0;
    interlaced = false;

    // The case must be settled from the original opacities, before the switch raises them to 1.
    const DVDReduction::Case c = DVDReduction::caseFor(borderalpha, rectalpha, textsoft);
    using C = DVDReduction::Case;
    TitleRender::Switches switches;
    switch (c) {
    case C::PlainHard: switches.dvdText = true; break;
    case C::PlainSoft: break;
    // The layers differ by one channel each: blue box, magenta border, white text. The same holds
    // below for red border and yellow text, and for blue box and cyan text, so a blended edge
    // between two of these layers varies in a single channel.
    case C::BorderAndBox:
        borderc = Color::rgb(255, 0, 255);
        rectc = Color::rgb(0, 0, 255);
        borderalpha = 1;
        rectalpha = 1;
        switches.dvdText = true;
        switches.dvdBorder = true;
        break;
    case C::BorderHard:
    case C::BorderSoft:
        borderc = Color::rgb(255, 0, 0);
        textc = Color::rgb(255, 255, 0);
        borderalpha = 1;
        switches.dvdText = c == C::BorderHard;
        switches.dvdBorder = true;
        break;
    case C::BoxHard:
    case C::BoxSoft:
        textc = Color::rgb(0, 255, 255);
        rectc = Color::rgb(0, 0, 255);
        rectalpha = 1;
        switches.dvdText = c == C::BoxHard;
        break;
    }
    textsoft = 0;
    const RenderedBlock found = TitleRender::render(*this, switches, text, picture, mask, receiver, cancel);

    // Thrown to the caller, whereas RenderFast catches this error and records it in its result.
    if (picture.isNull())
        throw NilObjectError("DVD picture");
    // Rows are written through a raw pointer, so the loop must stay inside both the frame and the
    // actual picture.
    const int w = std::min(width, picture.width());
    const int h = std::min(height, picture.height());
    for (int y = 0; y < h; ++y) {
        QRgb *row = picture.colourLine(y);
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | DVDReduction::keyColour(c, Color(row[x])).value;
    }
    return found;
}

RenderedBlock Subtitle::renderDVDpreview(const QString &text, Picture &picture, Picture &mask,
                                         Picture &preview, EventReceiver *receiver,
                                         const CancelToken *cancel)
{
    struct Repaint {
        Color key, colour, maskGrey;
    };
    // Built before RenderDVD runs: afterwards textc, borderc, rectc and the opacities may hold
    // forced values, and DVDinfo would describe those instead of the user's style.
    const Repaint repaints[] = {
        {DVDReduction::white, string2RGBColor(DVDinfo(QStringLiteral("WhiteColor"))),
         string2RGBColor(DVDinfo(QStringLiteral("WhiteMask")))},
        {DVDReduction::black, string2RGBColor(DVDinfo(QStringLiteral("BlackColor"))),
         string2RGBColor(DVDinfo(QStringLiteral("BlackMask")))},
        {DVDReduction::red, string2RGBColor(DVDinfo(QStringLiteral("RedColor"))),
         string2RGBColor(DVDinfo(QStringLiteral("RedMask")))},
        {DVDReduction::blue, string2RGBColor(DVDinfo(QStringLiteral("BlueColor"))),
         string2RGBColor(DVDinfo(QStringLiteral("BlueMask")))},
    };

    const RenderedBlock found = RenderDVD(text, picture, mask, receiver, cancel);

    if (preview.isNull() || mask.isNull())
        throw NilObjectError("DVD preview picture");
    // Copied before the repaint below, so the preview keeps the key colours.
    for (int y = 0; y < std::min(picture.height(), preview.height()); ++y)
        for (int x = 0; x < std::min(picture.width(), preview.width()); ++x)
            preview.setPixel(x, y, picture.pixel(x, y));

    const int w = std::min({width, picture.width(), mask.width()});
    const int h = std::min({height, picture.height(), mask.height()});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The key is read before the picture is overwritten, since it selects both the new
            // colour and the mask grey. A pixel that matches no key keeps its values.
            const Color key = picture.pixel(x, y);
            for (const Repaint &r : repaints)
                if (key == r.key) {
                    picture.setPixel(x, y, r.colour);
                    mask.setPixel(x, y, r.maskGrey);
                    break;
                }
        }
    return found;
}

QString Subtitle::DVDinfo(const QString &key) const
{
    const double T = textalpha * 15;
    const double B = borderalpha * 15;
    const double R = rectalpha * 15;
    Palette p;
    if (borderalpha == 0 && rectalpha == 0) {
        // Text opacity 0.8 gives T = 12, so the outlines get contrasts 8 and 4: the text fades out
        // in steps of a third.
        p = {3, 3, textc, textc, T * 2 / 3, T / 3, false};
    } else if (borderalpha != 0 && rectalpha != 0) {
        p = {1, 0, borderc, rectc, B, R, true};
    } else if (borderalpha != 0) {
        // With one kind of emphasis, the first outline lies halfway between text and emphasis in
        // colour and contrast, and the second is the emphasis itself. With both kinds, the branch
        // above needs the two outlines for border and box, and no blend is left.
        p = {4, 1, mean(textc, borderc), borderc, (T + B) / 2, B, true};
    } else {
        p = {5, 2, mean(textc, rectc), rectc, (T + R) / 2, R, true};
    }

    auto is = [&key](const char *name) { return Text::equalsIgnoreCase(key, QLatin1String(name)); };
    auto greyText = [](double contrast) {
        const int g = greyOfContrast(contrast);
        return color2RGBString(Color::rgb(g, g, g));
    };
    if (is("TextColor")) return QStringLiteral("3");
    if (is("Outline1Color")) return QString::number(p.outline1);
    if (is("Outline2Color")) return QString::number(p.outline2);
    if (is("BackgroundColor")) return QStringLiteral("15");
    if (is("TextContrast")) return number(T);
    if (is("Outline1Contrast")) return number(p.contrast1);
    if (is("Outline2Contrast")) return number(p.contrast2);
    if (is("BackgroundContrast")) return QStringLiteral("0");
    if (is("Comments")) {
        QString comments = QStringLiteral("Palette 3 ") + color2RGBString(textc);
        if (p.emphasis)
            comments += QStringLiteral(" %1 ").arg(p.outline1) + color2RGBString(p.colour1)
                        + QStringLiteral(" %1 ").arg(p.outline2) + color2RGBString(p.colour2);
        return comments;
    }
    // These answers tie the key colours to their roles: white is the background, black the text,
    // red the first outline and blue the second. renderDVDpreview depends on this pairing.
    if (is("WhiteColor")) return QStringLiteral("(0,0,0)");
    if (is("BlackColor")) return color2RGBString(textc);
    if (is("RedColor")) return color2RGBString(p.colour1);
    if (is("BlueColor")) return color2RGBString(p.colour2);
    if (is("WhiteMask")) return QStringLiteral("(255,255,255)");
    if (is("BlackMask")) return greyText(T);
    if (is("RedMask")) return greyText(p.contrast1);
    if (is("BlueMask")) return greyText(p.contrast2);
    return {};
}

Picture Subtitle::reducebits(const Picture &picture, int width, int height)
{
    if (picture.isNull())
        throw NilObjectError("reducebits of a null picture");
    Picture result(width, height);
    if (result.isNull())
        return result;
    // Steps are in source pixels per result pixel: 200 columns reduced to 100 give 2, so result
    // column 3 reads source column 6.
    const double stepX = double(picture.width()) / width;
    const double stepY = double(picture.height()) / height;
    // Samples beyond the edges read the nearest edge pixel.
    auto sum = [&](qint64 i, qint64 j) {
        const int sx = std::clamp(toInt32(stepX * double(i)), 0, picture.width() - 1);
        const int sy = std::clamp(toInt32(stepY * double(j)), 0, picture.height() - 1);
        const Color c = picture.pixel(sx, sy);
        return c.red() + c.green() + c.blue();
    };
    for (int j = 0; j < height; ++j) {
        QRgb *row = result.colourLine(j);
        for (int i = 0; i < width; ++i) {
            // Sums run from 0 to 765. From 589 a pixel is white and below 192 it is black, without
            // a look at its neighbours.
            int s = sum(i, j);
            bool isWhite = s >= 589;
            if (s >= 192 && s < 589) {
                // The nine samples include the centre again, so it counts twice among ten. The
                // limit 3840 is just over half of 7650: an even area with sum 384 turns white, one
                // with 383 gives 3830 and turns black.
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        s += sum(qint64(i) + dx, qint64(j) + dy);
                isWhite = s >= 3840;
            }
            row[i] = isWhite ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return result;
}
