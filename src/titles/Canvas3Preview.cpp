/*
 * Puts the face into the canvas's properties before handing over the text, because the text call
 * draws with what is set.
 */
#include "titles/Canvas3Preview.h"

#include "controls/Canvas3.h"

Canvas3Preview::Canvas3Preview(Canvas3 &canvas)
    : canvas_(canvas)
{
}

void Canvas3Preview::showTitle(const Face &face, const QString &text)
{
    canvas_.bold = face.bold;
    canvas_.italic = face.italic;
    canvas_.underline = face.underline;
    canvas_.textalign = face.textalign;
    canvas_.textfont = face.textfont;
    canvas_.textcolor = face.textcolor;
    canvas_.text(text);
}
