#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class Picture;
class QPainter;

// Tagged, letter-spaced drawing and measuring of one line of title text.
//
// A line may carry the inline tags <b>, </b>, <i>, </i>, <u>, </u> (any
// letter case). Tags switch a flat face state; everything else is text. The
// surface is a painter on an image: its font (family, pixel size, bold,
// italic, underline) and its pen colour are the surface's text settings, and
// a call leaves them as it found them.
//
// Every call also gets the text of the title that stands before the line
// (line 1 for line 2, nothing for line 1): its tags are in force where the
// line starts, so a face opened in line 1 and left open goes on in line 2.
namespace QuickDrawCalls {

// The six tags in their canonical (lower-case) form.
const QStringList &tags();

// Splits a text into alternating text runs and tags (tags in lower case).
// "<#>" is the internal run separator: it splits a run and never shows.
// '<i>Hello</i> you' -> '', '<i>', 'Hello', '</i>', ' you'.
QStringList TokenizeTaggedString(const QString &text);

// Draws (when `draw`) or measures the tagged line with its left end at x and
// its baseline at y. Returns x plus the line's width in whole pixels; drawn,
// if given, grows by the device pixels the drawing may have touched.
int DrawTaggedStringWithSpace(QPainter &surface, const QString &line, int x, int y,
                              double spacing, bool draw, const QString &before = {}, QRect *drawn = nullptr);

void DrawStringWithSpace(QPainter &surface, const QString &line, int x, int y, double spacing,
                         const QString &before = {}, QRect *drawn = nullptr);

// The width the line would take when drawn; 0 for an empty line.
int StringWidthWithSpace(QPainter &surface, const QString &line, double spacing,
                         const QString &before = {});

// Draws the whole picture at its own size with its top left corner at (x, y),
// through the picture's mask when it has one. A null surface raises
// NilObjectError.
void DrawPictureHQ(Picture &surface, const Picture &picture, int x, int y);

// Draws the source rectangle (sx, sy, sw, sh) of the picture scaled into the
// destination rectangle (x, y, w, h). Each target pixel takes the mean of the
// source pixels that fall on it (colour and, when the picture has one, mask),
// and is drawn through that mean mask. A null surface or picture raises
// NilObjectError. A non-null `only` limits the drawing to the target pixels
// inside it; the rest of the surface stays as it was.
void DrawPictureHQ(Picture &surface, const Picture &picture, int x, int y, int w, int h,
                   int sx, int sy, int sw, int sh, const QRect &only = QRect());

} // namespace QuickDrawCalls
