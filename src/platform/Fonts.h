#pragma once

#include <QStringList>

// Maps the classic Mac font names that documents and styles carry onto the
// fonts installed here (Liberation, DejaVu).
namespace Fonts {
void installSubstitutions();
// Fontconfig reads its configuration and its caches on a worker while the
// first windows are made, so that Qt's first font lookup finds them read
// instead of reading them itself. No Qt is touched on the worker.
void prepareInBackground();
// Waits for that worker. Called before the program ends: Qt's teardown frees
// fontconfig's configuration, and the end of the process would cut short the
// cache files fontconfig may be writing.
void finishPreparing();
// The classic names, spelled as documents spell them (Qt keeps them in lower case).
QStringList substitutedNames();
} // namespace Fonts
