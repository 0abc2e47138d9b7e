#pragma once

#include "style/TitleLines.h"

#include <QFont>
#include <QString>

class Subtitle;

// The line break of a title: TitleLines::wrap measuring in a font at the
// preview's text size on a canvas as wide as the preview. The preview canvas
// breaks every title it shows through it; the picture export and callers
// with no window get the same two lines from a style and the preview's
// aspect ratio.
struct TitleWrap {
    QString font;
    int textsize = 0;   // font size in pixels; 0 keeps the font's own size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double spacing = 0; // letter spacing in pixels at textsize
    int wrapmethod = 0; // 0 none, 1 simple, 2 smart
    int width = 0;      // canvas width in pixels

    // A style's titles at a preview text size: the style's font, face and
    // wrap method, its letter spacing scaled from its size to textsize (none
    // at size 0), on a canvas canvasWidth(aspectratio, textsize) wide.
    static TitleWrap forStyle(const Subtitle &style, double aspectratio, int textsize);
    // The preview canvas's width: aspectratio x textsize, truncated, at least 0.
    static int canvasWidth(double aspectratio, int textsize);

    // The font the lines are measured and drawn in.
    QFont qfont() const;
    // The two lines of text (lines separated by CR); `previous` for a wrap
    // method other than 0, 1 or 2.
    TitleLines lines(const QString &text, const TitleLines &previous = {}) const;
    // The two lines joined by TitleLayout::lineEnd(), as a render takes them.
    QString twoLineText(const QString &text) const;
};
