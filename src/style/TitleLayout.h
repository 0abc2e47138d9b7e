#pragma once

#include "platform/Picture.h"

#include <QFont>
#include <QString>

class Subtitle;

// The layout of one title for a style: its two lines, their widths and left
// ends, and the block (the rectangle of the frame that holds the lines with
// room for box, shadow, border and softening). All positions are pixels of
// the stored frame; widths w1 and w2 are supersampled pixels (w / f is the
// width in the frame).
class TitleLayout {
public:
    enum class Variant {
        Main, // the main render: a fixed box (forms 3 and 4) spans the margins
        Fast, // the fast render: lines lose their trailing blanks; no fixed-box span
    };

    TitleLayout(const Subtitle &style, const QString &text, Variant variant = Variant::Main);

    // The end of line between a title's lines. CR LF and LF count as one too.
    static const QString &lineEnd();

    // The style's face and font at the supersampled size (antialiasing x size).
    static QFont supersampledFont(const Subtitle &style);

    // A picture of the supersampled block with both lines drawn black on
    // white (on the thread's PatternScratch: let it go before the thread's
    // next pattern is drawn, or that one gets a picture of its own); its
    // large glyphs lie where they would on a thread that drew nothing before
    // (OutlineOffsets). Null when it cannot be made, or
    // when the render's working pictures would pass the pixel budget
    // (InputLimits::maxRenderPixels). nonWhite, if given, takes where the
    // picture is not white.
    Picture drawPattern(const Subtitle &style, QRect *nonWhite = nullptr) const;

    // Pixels of the supersampled pattern and of the block-size working
    // pictures a render of this layout makes.
    double workingPixels(const Subtitle &style) const;

    bool twoLines() const { return !line2.isEmpty(); }

    QString line1, line2;
    double f = 0;      // horizontal supersampling factor (antialiasing x widthreal / width)
    int Y = 0;         // vertical reference row
    int mx = 0, my = 0; // room for effects round the lines
    int w1 = 0, w2 = 0;
    int x1 = 0, x2 = 0;
    int L = 0, T = 0, R = 0, B = 0;
    int BW = 0, BH = 0;
};
