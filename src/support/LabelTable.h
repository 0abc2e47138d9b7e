#pragma once

#include "platform/Value.h"
#include "support/LocalizationDictClass.h"

#include <QString>

#include <functional>

// The language table behind Labels: read from the language file in one
// language and installed as the core's lookup. The application installs it
// at start and on every change of language; a job, in the language of the
// preferences, so that it says what the windows would.
namespace LabelTable {

// The table of `language` read from `resource`, the text of a language file
// without an XML declaration of its own (as langxml.txt is).
// The table prepared in the background for that text and language is not
// made again; another language of that text is.
LocalizationDictClass load(const QString &resource, const QString &language);
// The table of `language` from the program's own language file: the table
// the build compiled, unless a "Resources" folder beside the program holds
// another file, which is loaded then (x_langxml).
LocalizationDictClass programTable(const QString &language);
// Reads the resource and makes the table of `language` from it on a
// worker, so that the first load() of that text and language finds it
// made: the program does so for a language file beside it, while the other
// pieces of the start are made. Called once, on the thread that loads, and only once the
// application object exists: Qt takes the first thread that touches it for
// its main thread.
void prepareInBackground(std::function<QString()> resource, std::function<QString()> language);
// Makes `table` the one that Labels looks up.
void install(const Dictionary &table);

} // namespace LabelTable
