#pragma once

#include <QString>
#include <QStringList>

class Subtitle;

// The "$" lines of the STL scripts that hand the authoring system the DVD
// palette of the document style (colour indices 1 to 4 and their contrasts),
// then the two comment lines: the program and version, and the palette note.
// The scripts spell the text contrast's keyword differently ("$textContrast",
// "$TextContrast").
namespace STLPaletteLines {

QStringList of(const Subtitle &style, const QString &textContrastKeyword, const QString &shortVersion);

} // namespace STLPaletteLines
