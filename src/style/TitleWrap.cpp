/*
 * Turns a style and a preview text size into a font, letter spacing and canvas width, then breaks
 * a title into two lines with them. forStyle fills the wrap; lines measures through qfont on a
 * throwaway painter, and twoLineText joins the result.
 */
#include "style/TitleWrap.h"

#include "platform/Numbers.h"
#include "style/SurfaceWrapMeasure.h"
#include "style/Subtitle.h"
#include "style/TitleLayout.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

TitleWrap TitleWrap::forStyle(const Subtitle &style, double aspectratio, int textsize)
{
    TitleWrap wrap;
    wrap.font = style.font;
    wrap.textsize = textsize;
    wrap.bold = style.bold;
    wrap.italic = style.italic;
    wrap.underline = style.underline;
    // Spacing 2 at size 40 becomes 1 at textsize 20; the test avoids dividing by size 0.
    wrap.spacing = style.size != 0 ? style.spacing * textsize / style.size : 0;
    wrap.wrapmethod = style.wrapmethod;
    wrap.width = canvasWidth(aspectratio, textsize);
    return wrap;
}

int TitleWrap::canvasWidth(double aspectratio, int textsize)
{
    return std::max(0, Numbers::toInt32(aspectratio * textsize));
}

QFont TitleWrap::qfont() const
{
    QFont qtFont(font);
    // Qt accepts only pixel sizes above 0.
    if (textsize > 0)
        qtFont.setPixelSize(textsize);
    qtFont.setBold(bold);
    qtFont.setItalic(italic);
    qtFont.setUnderline(underline);
    return qtFont;
}

TitleLines TitleWrap::lines(const QString &text, const TitleLines &previous) const
{
    // Measured on an image, as the preview canvas draws into one.
    QImage surface(1, 1, QImage::Format_RGB32);
    // Declared after the image, so that it is destroyed first.
    QPainter painter(&surface);
    painter.setFont(qfont());
    return TitleLines::wrap(SurfaceWrapMeasure(painter, spacing), wrapmethod, text, width, previous);
}

QString TitleWrap::twoLineText(const QString &text) const
{
    const TitleLines two = lines(text);
    return two.firstline + TitleLayout::lineEnd() + two.secondline;
}
