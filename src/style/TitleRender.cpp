#include "style/TitleRender.h"

#include "platform/CancelToken.h"
#include "platform/NilObjectError.h"
#include "platform/Numbers.h"
#include "platform/PictureRowOps.h"
#include "style/PatternScratch.h"
#include "style/QuickDrawCalls.h"
#include "style/RegionFilters.h"
#include "style/RenderedBlock.h"
#include "style/Subtitle.h"
#include "style/TitleLayout.h"
#include "support/EventReceiver.h"
#include "platform/Labels.h"

#include <algorithm>
#include <cmath>
#include <vector>

using Numbers::clampToInt32;
using Numbers::toInt32;

namespace {

const Color black = Color::rgb(0, 0, 0);
const Color white = Color::rgb(255, 255, 255);

Color grey(int v)
{
    return Color::rgb(v, v, v);
}

// Levels of n pixels of row y from column left on: a grey picture's values,
// a colour picture's green components.
void readLevels(const Picture &picture, int y, int left, int n, uchar *out)
{
    if (picture.kind() == Picture::Kind::Grey) {
        std::copy_n(picture.greyLine(y) + left, n, out);
        return;
    }
    const QRgb *in = picture.colourLine(y) + left;
    for (int i = 0; i < n; ++i)
        out[i] = uchar(qGreen(in[i]));
}

// Pixels of row y from column left on; a grey picture's as (v, v, v).
void readColours(const Picture &picture, int y, int left, int n, QRgb *out)
{
    if (picture.kind() == Picture::Kind::Colour) {
        std::copy_n(picture.colourLine(y) + left, n, out);
        return;
    }
    const uchar *in = picture.greyLine(y) + left;
    for (int i = 0; i < n; ++i)
        out[i] = qRgb(in[i], in[i], in[i]);
}

// What value * 255 / (255 - k) gives, truncated and at most 255, for
// value = a / r and k = 255 - d / r (r = 1 or 2, a <= 510, 1 <= d <= 510):
// floor(255 a / d). The quotient of the doubles lies off a whole number only
// where the exact one does, and then by at least 1 / d, far more than its
// rounding error. The division is a multiplication by ceil(2^40 / d), exact
// for every such numerator (the error stays below 255 * 510 * d / 2^40 < 1 / d).
class Undivide {
public:
    Undivide()
    {
        for (quint64 d = 1; d < 511; ++d)
            factor_[d] = ((quint64(1) << 40) + d - 1) / d;
    }
    uint operator()(uint a, uint d) const
    {
        return uint(std::min<quint64>(255, (quint64(255) * a * factor_[d]) >> 40));
    }

private:
    quint64 factor_[511] = {};
};

const Undivide undivided;

// Draws colour through the grey opacity picture (0 opaque, 255 none) with
// its top left at (x, y), clipped: what drawing a picture of that colour
// with opacity as its mask gives. Only the part of opacity is drawn: the
// caller knows the rest to be 255, which leaves the target as it is.
void paintThrough(Picture &target, Color colour, const Picture &opacity, int x, int y, const QRect &part)
{
    const QRect area = part.intersected(opacity.rect()).translated(x, y).intersected(target.rect());
    if (area.isEmpty())
        return;
    const bool grey = target.kind() == Picture::Kind::Grey;
    const int level = grey ? PictureRowOps::greyLevel(colour) : 0;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const uchar *mask = opacity.greyLine(row - y) + (area.left() - x);
        if (grey)
            PictureRowOps::blendGreyValue(target.greyLine(row) + area.left(), level, mask, area.width());
        else
            PictureRowOps::blendColourValue(target.colourLine(row) + area.left(), colour, mask,
                                            area.width());
    }
}

// A colour picture whose pixels are all grey (text drawn in black is), as a
// grey picture; any other as it is. The stages read only the block pattern's
// levels, which a grey picture holds in a quarter of the memory.
Picture greyIfNeutral(const Picture &picture)
{
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        if (!PictureRowOps::neutral(picture.colourLine(y), width))
            return picture;
    }
    Picture grey(width, picture.height(), Picture::Kind::Grey);
    if (grey.isNull())
        return picture;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *in = picture.colourLine(y);
        uchar *out = grey.greyLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = uchar(qBlue(in[x]));
    }
    return grey;
}

// The targets i of 0 .. m - 1 whose sources (as a scaling of n to m maps
// them) meet the sources first .. last, as [from, to]; to < from for none.
std::pair<int, int> targetsOf(qint64 first, qint64 last, qint64 n, qint64 m)
{
    int from = int(m), to = -1;
    for (qint64 i = 0; i < m; ++i) {
        const qint64 begin = i * n / m;
        const qint64 end = std::max(begin + 1, (i + 1) * n / m);
        if (begin <= last && end > first) {
            from = std::min(from, int(i));
            to = int(i);
        }
    }
    return {from, to};
}

// The rectangle grown by dx on the left and right and dy above and below.
QRect grown(const QRect &rect, qint64 dx, qint64 dy)
{
    if (rect.isEmpty())
        return rect;
    return QRect(QPoint(clampToInt32(rect.left() - dx), clampToInt32(rect.top() - dy)),
                 QPoint(clampToInt32(rect.right() + dx), clampToInt32(rect.bottom() + dy)));
}

// A picture sharing the pixels of part of another: what is drawn into it
// lands in the other.
QImage viewOf(QImage &image, const QRect &part)
{
    const int depth = image.depth() / 8;
    return QImage(image.bits() + qsizetype(part.top()) * image.bytesPerLine() + qsizetype(part.left()) * depth,
                  part.width(), part.height(), image.bytesPerLine(), image.format());
}

} // namespace

TitleRender::TitleRender(const Subtitle &style, Switches switches, Picture &picture, Picture &mask,
                         EventReceiver *receiver, const CancelToken *cancel, RenderedBlock &found)
    : style_(style), switches_(switches), picture_(picture), mask_(mask), receiver_(receiver),
      cancel_(cancel), found_(found)
{
}

RenderedBlock TitleRender::render(const Subtitle &style, Switches switches, const QString &text,
                                  Picture &picture, Picture &mask, EventReceiver *receiver,
                                  const CancelToken *cancel)
{
    RenderedBlock found;
    try {
        TitleRender(style, switches, picture, mask, receiver, cancel, found).run(text);
    } catch (const NilObjectError &) {
        found.fail(QStringLiteral("Error Subtitle:Render Nil Object Exception"));
        found.brokeOff = true;
    }
    return found;
}

void TitleRender::fillRect(Picture &picture, const QRect &rect, Color colour)
{
    const QRect area = rect.intersected(picture.rect());
    if (area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (picture.kind() == Picture::Kind::Grey)
            std::fill_n(picture.greyLine(y) + area.left(), area.width(), uchar(colour.green()));
        else
            std::fill_n(picture.colourLine(y) + area.left(), area.width(), 0xFF000000u | colour.value);
    }
}

void TitleRender::stageEnd()
{
    if (receiver_)
        receiver_->DoEvents();
}

void TitleRender::run(const QString &text)
{
    if (picture_.isNull() || mask_.isNull())
        throw NilObjectError("render into a null picture");
    picture_.fill(black);
    mask_.fill(white);

    const TitleLayout layout(style_, text);
    L_ = layout.L;
    T_ = layout.T;
    R_ = layout.R;
    B_ = layout.B;
    BW_ = layout.BW;
    BH_ = layout.BH;
    found_.top = layout.T;
    found_.bottom = layout.B;

    // A pattern refused for the pixel budget makes no block pictures either.
    QRect drawn;
    supersampled_ = layout.drawPattern(style_, &drawn);
    if (!supersampled_.isNull())
        opacity_ = Picture(BW_, BH_, Picture::Kind::Grey);
    if (supersampled_.isNull() || opacity_.isNull()) {
        found_.fail(Labels::text("rendernomemory", "Error Render. Give more memory"));
        return;
    }

    pattern_ = switches_.dvdText ? Subtitle::reducebits(supersampled_, BW_, BH_) : supersampled_;
    inkInBlock(switches_.dvdText ? pattern_.nonWhiteRect() : drawn);
    stageEnd(); // text pattern
    stageEnd(); // border pattern: the border is made from the text pattern later

    if (style_.rectalpha > 0)
        boxStage(layout);
    stageEnd();
    shadowStage();
    stageEnd();
    borderStage();
    stageEnd();
    textStage();
    stageEnd();
    if (!demultiplyStage())
        return;
    stageEnd();
    stageEnd();
}

void TitleRender::boxStage(const TitleLayout &layout)
{
    const Subtitle &s = style_;
    Picture &coverage = opacity_;
    coverage.fill(white);
    int gt = 0, gb = 0;
    s.GetTopBottom(s.font, s.size, gt, gb);

    const double c = 0.15 * s.size;
    const double d = 0.3 * s.size;
    const double f = layout.f;
    const int w = std::max(layout.w1, layout.w2);
    const double glyphs = double(gb) - gt;
    auto box = [](double x, double y, double width, double height) {
        return QRect(toInt32(x), toInt32(y), toInt32(width), toInt32(height));
    };

    for (qint64 r = s.rectsoft; r >= -qint64(s.rectsoft); --r) {
        const int g = s.rectsoft > 0
                          ? toInt32((1 - (s.rectalpha * double(s.rectsoft - r) / 2) / s.rectsoft) * 255)
                          : toInt32((1 - s.rectalpha) * 255);
        const double top = double(layout.my) + gt - r;
        QList<QRect> rects;
        switch (s.rectform) {
        case 1:
            if (layout.w2 == 0)
                rects << box(layout.x1 - double(layout.L) - c - r, top, w / f + d + 2.0 * r,
                             glyphs + 2.0 * r);
            else
                rects << box(std::min(layout.x1, layout.x2) - double(layout.L) - c - r, top,
                             w / f + d + 2.0 * r, s.size + s.leading + glyphs + 2.0 * r);
            break;
        case 2:
            if (layout.w1 > 0)
                rects << box(layout.x1 - double(layout.L) - c - r, top, layout.w1 / f + d + 2.0 * r,
                             glyphs + 2.0 * r);
            if (layout.w2 > 0)
                rects << box(layout.x2 - double(layout.L) - c - r, top + s.size + s.leading,
                             layout.w2 / f + d + 2.0 * r, glyphs + 2.0 * r);
            break;
        case 3:
        case 4: {
            const double inset = double(s.rectsoft) - r;
            rects << box(inset, inset, BW_ - 2 * inset, BH_ - 2 * inset);
            break;
        }
        default:
            break;
        }
        for (const QRect &rect : rects)
            fillRect(coverage, rect, grey(g));
    }

    paintThrough(picture_, s.rectc, coverage, L_, T_, coverage.rect());
    paintThrough(mask_, black, coverage, L_, T_, coverage.rect());
    touched_ |= QRect(L_, T_, BW_, BH_);
}

void TitleRender::inkInBlock(const QRect &ink)
{
    if (ink.isEmpty())
        return;
    const auto [left, right] = targetsOf(ink.left(), ink.right(), pattern_.width(), BW_);
    const auto [top, bottom] = targetsOf(ink.top(), ink.bottom(), pattern_.height(), BH_);
    ink_ = QRect(QPoint(left, top), QPoint(right, bottom));
}

const Picture &TitleRender::blockPattern()
{
    if (blockPattern_.isNull()) {
        // Outside the ink every target pixel is the mean of white ones: white.
        Picture scaled(BW_, BH_);
        if (!ink_.isEmpty())
            QuickDrawCalls::DrawPictureHQ(scaled, pattern_, 0, 0, BW_, BH_, 0, 0, pattern_.width(),
                                          pattern_.height(), ink_);
        blockPattern_ = greyIfNeutral(scaled);
        // Nothing reads the supersampled pattern again.
        supersampled_ = Picture();
        pattern_ = Picture();
        PatternScratch::ofThisThread().whiten();
    }
    return blockPattern_;
}

bool TitleRender::cancelled() const
{
    return cancel_ && cancel_->isCancelled();
}

QRect TitleRender::soften(Picture &coverage, int s, const QRect &area)
{
    const int rx = toInt32(double(qint64(s) * style_.width) / style_.widthreal);
    // Softening spreads coverage no further than its ellipse (at least one
    // pixel each way), and white beyond the ink adds nothing to any sum: the
    // ink grown by the ellipse, softened alone, softens as the whole would.
    const QRect part = grown(area, qint64(std::max(rx, 1)) + 1, qint64(std::max(s, 1)) + 1)
                           .intersected(coverage.rect());
    if (part.isEmpty())
        return part;
    QImage view = viewOf(coverage.image(), part);
    const QString failure = RegionFilters::soften(view, rx, s, cancel_);
    if (!failure.isEmpty())
        found_.fail(failure);
    return part;
}

void TitleRender::layer(Picture &coverage, int s, int g, Color c, int ox, int oy, const QRect &area)
{
    const QRect part = s > 0 ? soften(coverage, s, area) : area.intersected(coverage.rect());
    if (cancelled() || part.isEmpty())
        return;
    // The layer's opacity: level g where the coverage is full, none where it
    // is empty (white), in between by the coverage.
    const int n = part.width();
    std::vector<uchar> levels(coverage.kind() == Picture::Kind::Colour ? size_t(n) : 0);
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const uchar *covered = levels.data();
        if (levels.empty())
            covered = coverage.greyLine(y) + part.left();
        else
            PictureRowOps::greyLevels(coverage.colourLine(y) + part.left(), n, levels.data());
        uchar *opacity = opacity_.greyLine(y) + part.left();
        std::fill_n(opacity, n, uchar(255));
        PictureRowOps::blendGreyValue(opacity, g, covered, n);
    }
    const int x = clampToInt32(qint64(L_) + ox);
    const int y = clampToInt32(qint64(T_) + oy);
    paintThrough(picture_, c, opacity_, x, y, part);
    paintThrough(mask_, black, opacity_, x, y, part);
    touched_ |= part.translated(x, y);
}

void TitleRender::shadowStage()
{
    if (!(style_.shadowalpha > 0))
        return;
    Picture coverage = blockPattern();
    layer(coverage, style_.shadowsoft, toInt32((1 - style_.shadowalpha) * 255), style_.shadowc,
          style_.shadowx, style_.shadowy, ink_);
}

void TitleRender::borderStage()
{
    const Subtitle &s = style_;
    if (!(s.borderalpha > 0 && s.borderwidth > 0))
        return;
    const int bw = s.borderwidth;
    // Black stamped through the text's coverage at every offset of the
    // border's disc; the coverage stays grey, so one channel holds it.
    Picture coverage(BW_, BH_, Picture::Kind::Grey);
    Picture stamp(BW_, BH_, Picture::Kind::Grey);
    if (coverage.isNull() || stamp.isNull())
        throw NilObjectError("border pictures");
    coverage.fill(white);

    QuickDrawCalls::DrawPictureHQ(stamp, blockPattern(), 0, 0);
    double sx = 0.7, sy = 0.7;
    if (switches_.dvdBorder) {
        const Picture twoLevel = Subtitle::reducebits(stamp, BW_, BH_);
        QuickDrawCalls::DrawPictureHQ(stamp, twoLevel, 0, 0);
    } else {
        sx = (s.width * 0.5) / s.widthreal;
        sy = 0.5;
    }

    // The stamp is white beyond the ink (the two-level one too): only the
    // ink's stamps change the coverage.
    QRect stamped;
    for (qint64 dx = -bw; dx <= bw; ++dx) {
        if (cancelled())
            return;
        for (qint64 dy = -bw; dy <= bw; ++dy)
            if (dx * dx + dy * dy <= qint64(bw) * bw) {
                const int ox = toInt32(double(dx) * sx), oy = toInt32(double(dy) * sy);
                paintThrough(coverage, black, stamp, ox, oy, ink_);
                stamped |= ink_.translated(ox, oy);
            }
    }

    if (!switches_.dvdBorder && (s.textalpha == 0 || s.textalpha < s.borderalpha))
        paintThrough(coverage, white, stamp, 0, 0, ink_);
    layer(coverage, s.bordersoft, toInt32((1 - s.borderalpha) * 255), s.borderc, 0, 0, stamped);
}

void TitleRender::textStage()
{
    if (!(style_.textalpha > 0))
        return;
    Picture coverage = blockPattern();
    layer(coverage, style_.textsoft, toInt32((1 - style_.textalpha) * 255), style_.textc, 0, 0, ink_);
}

bool TitleRender::demultiplyStage()
{
    // Both pictures are read at the same places: keep to what both hold.
    const int w = std::min(picture_.width(), mask_.width());
    const int h = std::min(picture_.height(), mask_.height());
    if (w <= 0 || h <= 0)
        return true;
    const QRect block(QPoint(std::min(w - 1, std::max(0, L_)), std::min(h - 1, std::max(0, T_))),
                      QPoint(std::min(w - 1, std::max(0, R_)), std::min(h - 1, std::max(0, B_))));
    const bool interlaced = style_.interlaced;
    if (block.isEmpty())
        return true;
    // Pixels no layer touched keep an empty mask (255) and stay; an
    // interlaced row also changes where the row below it was touched.
    const QRect changed =
        touched_.isEmpty() ? QRect()
                           : block.intersected(interlaced ? touched_.adjusted(0, -1, 0, 0) : touched_);
    if (changed.isEmpty())
        return !cancelled();
    const int left = changed.left(), right = changed.right();
    const int top = changed.top(), bottom = changed.bottom();

    const int n = right - left + 1;
    std::vector<uchar> masks(static_cast<size_t>(n)), masksBelow(static_cast<size_t>(n));
    std::vector<QRgb> colours(static_cast<size_t>(n)), coloursBelow(static_cast<size_t>(n));
    const bool greyMask = mask_.kind() == Picture::Kind::Grey;
    const bool colourPicture = picture_.kind() == Picture::Kind::Colour;
    // A grey picture keeps the green component, as setPixel() does.
    const auto writeColour = [colourPicture](uchar *row, int x, uint r, uint g, uint b) {
        if (colourPicture)
            reinterpret_cast<QRgb *>(row)[x] = 0xFF000000u | r << 16 | g << 8 | b;
        else
            row[x] = uchar(g);
    };
    const auto pictureRow = [&](int y) {
        return colourPicture ? reinterpret_cast<uchar *>(picture_.colourLine(y)) : picture_.greyLine(y);
    };
    if (!interlaced) {
        // Each pixel on its own: only those the layers covered change.
        for (int y = top; y <= bottom; ++y) {
            readLevels(mask_, y, left, n, masks.data());
            readColours(picture_, y, left, n, colours.data());
            uchar *row = pictureRow(y);
            for (int i = 0; i < n; ++i) {
                const uint m = masks[size_t(i)];
                if (m == 255)
                    continue;
                const QRgb c = colours[size_t(i)];
                const uint d = 255 - m;
                writeColour(row, left + i, undivided(qRed(c), d), undivided(qGreen(c), d),
                            undivided(qBlue(c), d));
            }
            if (cancelled())
                return false;
        }
        return true;
    }

    // Row by row, each with the row below as it was before this stage: a
    // row is written only after the row above has read it. Mask and colour
    // are the means of the pixel and the one below it.
    readLevels(mask_, top, left, n, masks.data());
    readColours(picture_, top, left, n, colours.data());
    for (int y = top; y <= bottom; ++y) {
        // The row below, clamped: the last row of the picture pairs with itself.
        const int below = std::min(y + 1, h - 1);
        readLevels(mask_, below, left, n, masksBelow.data());
        readColours(picture_, below, left, n, coloursBelow.data());
        uchar *row = pictureRow(y);
        uchar *maskRow = greyMask ? mask_.greyLine(y) : reinterpret_cast<uchar *>(mask_.colourLine(y));
        for (int i = 0; i < n; ++i) {
            const uint m = masks[size_t(i)];
            const uint twice = m + masksBelow[size_t(i)]; // 2k
            const int x = left + i;
            if (twice != 2 * m) {
                const int k = int(twice / 2);
                if (greyMask)
                    maskRow[x] = uchar(k);
                else
                    reinterpret_cast<QRgb *>(maskRow)[x] = qRgb(k, k, k);
            }
            if (twice >= 510)
                continue;
            const QRgb c = colours[size_t(i)], c2 = coloursBelow[size_t(i)];
            const uint d = 510 - twice;
            writeColour(row, x, undivided(uint(qRed(c) + qRed(c2)), d), undivided(uint(qGreen(c) + qGreen(c2)), d),
                        undivided(uint(qBlue(c) + qBlue(c2)), d));
        }
        masks.swap(masksBelow);
        colours.swap(coloursBelow);
        if (cancelled())
            return false;
    }
    return true;
}
