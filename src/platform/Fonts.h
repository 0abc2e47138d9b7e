#pragma once

#include <QStringList>

// Maps the classic Mac font names that documents and styles carry onto the
// fonts installed here (Liberation, DejaVu).
namespace Fonts {
void installSubstitutions();
// The classic names, spelled as documents spell them (Qt keeps them in lower case).
QStringList substitutedNames();
} // namespace Fonts
