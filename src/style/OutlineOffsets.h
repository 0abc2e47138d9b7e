#pragma once

#include <QString>

class QPainter;
class QRawFont;

// Qt's FreeType engines share one face per font file and thread, and the
// face keeps the subpixel offset of the last glyph image loaded from it. The
// outlines of glyphs Qt draws as paths (those above the size it keeps images
// of) are loaded through that offset too: a title's large glyphs would move
// by a fraction of a pixel with whatever smaller text the thread drew before
// (a box's measure of "Tg", a window's labels). Making a new engine on a face
// sets its offset back to none; so outlines are drawn after that, as on a
// thread that never drew text.
namespace OutlineOffsets {

// Qt draws glyphs up to this pixel size from images it keeps, one glyph after
// another, and larger ones as the outline path of the whole run.
int largestImageGlyph();

// Sets the offset of the face behind font back to none.
void clear(const QRawFont &font);

// The same for every face the text takes in the surface's font, when the
// surface draws its glyphs as outlines; else nothing.
void clearFor(QPainter &surface, const QString &text);

} // namespace OutlineOffsets
