/*
 * Passes a title's face and text to the preview canvas, and reads and writes the text of the label
 * beside it.
 */
#include "document/MainPreviewLink.h"

#include "controls/Canvas3.h"
#include "controls/StaticText2.h"

void MainPreviewLink::showTitle(const Face &face, const QString &text)
{
    canvas_.bold = face.bold;
    canvas_.italic = face.italic;
    canvas_.underline = face.underline;
    canvas_.textalign = face.textalign;
    canvas_.textfont = face.textfont;
    canvas_.textcolor = face.textcolor;
    // Text goes last, once the whole face is set.
    canvas_.text(text);
}

QString MainPreviewLink::text() const
{
    return label_.text();
}

void MainPreviewLink::setText(const QString &text)
{
    label_.settext(text);
}
