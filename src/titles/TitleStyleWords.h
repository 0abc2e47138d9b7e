#pragma once

#include "platform/Color.h"

#include <QStringList>

class Subtitle;

// The words of a title's "/style" lines, applied to its output style.
namespace TitleStyleWords {

// Applies the words in order: "italic", "bold", "underline", "plain",
// "left", "center", "right", "centerleft", "color(r,g,b)", "boxlevel(N)" and
// "vertical(N)", names compared ignoring case; other words are ignored. The
// face and alignment words are recorded in extrastyle by name as written,
// colour words whole; boxlevel and vertical are not recorded. The style is
// then kept within limits (a box level within 0 to 100, the vertical
// position within the frame).
void apply(const QStringList &words, Subtitle &style, QStringList &extrastyle);

// The colour of a "color(r,g,b)" word: each part read as a number, the
// fraction dropped, kept within 0 to 255 (a missing part is 0).
Color colourOf(const QString &word);

} // namespace TitleStyleWords
