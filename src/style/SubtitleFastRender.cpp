/*
 * Draws titles by a shorter route, at a reduced size, and builds the widened letter shape for
 * borders. RenderFast takes positions from TitleLayout, then puts the box and after it the text
 * into both pictures, reusing one box picture and its mask for the two layers. RenderSmall
 * rescales the style itself and hands over to render(). CreateBorderPattern works on the pattern
 * and radius alone.
 */
#include "style/Subtitle.h"

#include "platform/NilObjectError.h"
#include "platform/Numbers.h"
#include "style/QuickDrawCalls.h"
#include "style/RenderedBlock.h"
#include "style/TitleLayout.h"
#include "style/TitleRender.h"
#include "platform/Labels.h"
#include "style/avxNumber.h"

#include <vector>

using Numbers::toInt32;

namespace {

const Color black = Color::rgb(0, 0, 0);
const Color white = Color::rgb(255, 255, 255);

// Drops the fraction of each value separately: x 10.6 with width 20.6 becomes 10 and 20, so the
// right edge is 30 and not 31.
QRect wholeParts(double x, double y, double w, double h)
{
    return QRect(toInt32(x), toInt32(y), toInt32(w), toInt32(h));
}

} // namespace

RenderedBlock Subtitle::RenderFast(const QString &text, Picture &picture, Picture &mask) const
{
    RenderedBlock found;
    try {
        // Checked inside the try block, so a null picture ends as a failure in the result and not
        // as an exception for the caller.
        if (picture.isNull() || mask.isNull())
            throw NilObjectError("render into a null picture");
        picture.fill(black);
        mask.fill(white);

        const TitleLayout layout(*this, text, TitleLayout::Variant::Fast);
        found.top = layout.T;
        found.bottom = layout.B;
        const int bw = layout.BW, bh = layout.BH;
        const Picture pattern = layout.drawPattern(*this);
        Picture box(bw, bh);
        Picture shape(bw, bh);
        // Both pictures are already cleared here, so a failed allocation leaves an empty title:
        // black colour under a fully transparent mask.
        if (pattern.isNull() || box.isNull() || shape.isNull()) {
            found.fail(Labels::text("rendernomemory", "Error Render. Give more memory"));
            return found;
        }

        if (rectalpha > 0) {
            box.mask().fill(white);
            // The mask grey is the transparency: opacity 0.75 gives 63.75, cut to 63.
            const int g = toInt32((1 - rectalpha) * 255);
            const double tb = GetTsize(font, size);
            const double k = layout.f;
            const double half = size / 2.0;
            const double L = layout.L;
            const double mv = layout.my;
            // Runs from the largest rectangle to the smallest, 2 x rectsoft + 1 passes. Softness 0
            // still gives one pass, with i = 0. The 64-bit counter keeps the negated bound from
            // overflowing.
            for (qint64 i = rectsoft; i >= -qint64(rectsoft); --i) {
                QList<QRect> rects;
                switch (rectform) {
                case 1:
                    // The offset subtracted from x is the one the box is drawn at later. Half the
                    // font size is added on each side: at size 40, a text 200 wide starting at 30
                    // in the box gets a rectangle from 10, 240 wide; with i = 2 it starts at 8 and
                    // is 244 wide.
                    if (layout.twoLines())
                        rects << wholeParts(std::min(layout.x1, layout.x2) - L - half - i, mv - i,
                                            std::max(layout.w1, layout.w2) / k + size + 2.0 * i,
                                            2.0 * size + leading + tb + 2.0 * i);
                    else
                        rects << wholeParts(layout.x1 - L - half - i, mv - i,
                                            layout.w1 / k + size + 2.0 * i, tb + size + 2.0 * i);
                    break;
                case 2:
                    // Each line gets its own rectangle, and a line without width gets none.
                    if (layout.w1 > 0)
                        rects << wholeParts(layout.x1 - L - half - i, mv - i,
                                            layout.w1 / k + size + 2.0 * i, tb + size + 2.0 * i);
                    if (layout.w2 > 0)
                        rects << wholeParts(layout.x2 - L - half - i, mv + size + leading - i,
                                            layout.w2 / k + size + 2.0 * i, tb + size + 2.0 * i);
                    break;
                case 3:
                case 4: {
                    // Goes from 0 up to twice rectsoft, so the first pass covers the whole block
                    // and none reaches outside it.
                    const double inset = double(rectsoft) - i;
                    rects << wholeParts(inset, inset, bw - 2 * inset, bh - 2 * inset);
                    break;
                }
                // An unknown form adds no rectangle; the mask stays white and the box invisible.
                default:
                    break;
                }
                for (const QRect &rect : rects)
                    TitleRender::fillRect(box.mask(), rect, Color::rgb(g, g, g));
            }
            // The same mask serves twice: first with the box colour into the picture, then with
            // black into the mask picture, which makes that area as opaque as the box.
            box.fill(rectc);
            QuickDrawCalls::DrawPictureHQ(picture, box, layout.L, layout.T);
            box.fill(black);
            QuickDrawCalls::DrawPictureHQ(mask, box, layout.L, layout.T);
            // Back to white and opaque, because the text step below draws the pattern onto this
            // picture.
            box.fill(white);
            box.mask().fill(black);
        }

        if (textalpha > 0) {
            // Fits the pattern, whatever its size, to the block. The result becomes the mask of
            // shape, so that only the letters let the grey t through to the box mask; the area
            // around them stays white.
            QuickDrawCalls::DrawPictureHQ(box, pattern, 0, 0, bw, bh, 0, 0, pattern.width(),
                                          pattern.height());
            QuickDrawCalls::DrawPictureHQ(shape.mask(), box, 0, 0);
            const int t = toInt32((1 - textalpha) * 255);
            shape.fill(Color::rgb(t, t, t));
            box.mask().fill(white);
            QuickDrawCalls::DrawPictureHQ(box.mask(), shape, 0, 0);
            box.fill(textc);
            QuickDrawCalls::DrawPictureHQ(picture, box, layout.L, layout.T);
            box.fill(black);
            QuickDrawCalls::DrawPictureHQ(mask, box, layout.L, layout.T);
        }
    } catch (const NilObjectError &) {
        found.fail(QStringLiteral("Error Subtitle:Render Nil Object Exception"));
        // Set for an exception but not for the memory failure above, so a caller can tell the two
        // apart.
        found.brokeOff = true;
    }
    return found;
}

// The scaled values remain on this style, so call it on a copy if the full-size settings are still
// needed. ver, left and right must be set.
RenderedBlock Subtitle::RenderSmall(const QString &text, Picture &picture, Picture &mask,
                                    EventReceiver *receiver, const CancelToken *cancel)
{
    if (picture.isNull())
        return {};
    // Both ratios must be taken before width and height are overwritten. A 360 x 288 picture for a
    // 720 x 576 frame gives 0.5 each. Whole-number settings lose their fraction, so a border width
    // of 1 becomes 0.
    const double sx = double(picture.width()) / width;
    const double sy = double(picture.height()) / height;
    auto scaled = [](qint32 value, double by) { return toInt32(value * by); };

    // The display width goes with the stored width, so the pixel aspect and
    // with it the text's proportions stay as they were.
    widthreal = scaled(widthreal, sx);
    width = scaled(width, sx);
    shadowx = scaled(shadowx, sx);
    spacing *= sx;
    height = scaled(height, sy);
    bordersoft = scaled(bordersoft, sy);
    borderwidth = scaled(borderwidth, sy);
    rectsoft = scaled(rectsoft, sy);
    shadowsoft = scaled(shadowsoft, sy);
    shadowy = scaled(shadowy, sy);
    size = scaled(size, sy);
    leading *= sy;
    // New numbers: the old ones may be shared with other styles and sliders.
    left = std::make_shared<avxNumber>(*left);
    left->value = scaled(left->value, sx);
    right = std::make_shared<avxNumber>(*right);
    right->value = scaled(right->value, sx);
    ver = std::make_shared<avxNumber>(*ver);
    ver->value = scaled(ver->value, sy);

    return render(text, picture, mask, receiver, cancel);
}

Picture Subtitle::CreateBorderPattern(const Picture &pattern, int radius) const
{
    if (pattern.isNull())
        throw NilObjectError("border pattern of a null picture");
    const int w = pattern.width(), h = pattern.height();
    // Any pixel that is not pure white counts as ink, so grey edge pixels spread as solid black
    // too.
    std::vector<char> ink(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ink[size_t(y) * size_t(w) + size_t(x)] = pattern.pixel(x, y) != white;

    // Every ink pixel spread over the disc of the radius: black on white.
    Picture result(w, h);
    for (qint64 dx = -radius; dx <= radius; ++dx)
        for (qint64 dy = -radius; dy <= radius; ++dy) {
            // Keeps offsets within the disc, rim included: for radius 2, (2,0) gives 4 and stays,
            // (2,1) gives 5 and is skipped. Radius 0 leaves only the ink itself.
            if (dx * dx + dy * dy > qint64(radius) * radius)
                continue;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (ink[size_t(y) * size_t(w) + size_t(x)])
                        result.setPixel(int(x + dx), int(y + dy), black);
        }
    return result;
}
