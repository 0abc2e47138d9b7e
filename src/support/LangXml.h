#pragma once

#include "platform/FileRef.h"

#include <QString>

// The language table file "langxml.txt": read once per run and kept.
namespace x_langxml {

// The kept text of the file. The first call reads it; every later call
// returns what that read gave, without touching the file again. Empty when
// the file cannot be found or opened. Any thread may call it, also before
// the application object is made.
QString langxml();
// Whether langxml() is the file compiled into the program, which the build
// also compiled as a table (LocalizationDictClass::LoadCompiled).
bool isCompiledIn();

// Where the file is looked for: the folder "Resources" beside the folder
// that holds the executable (executable, its folder, that folder's parent,
// "Resources", "langxml.txt"); when that is no regular file, the
// "langxml.txt" of `fallbackFolder`. A null reference when neither is.
FileRef locate(const QString &executableFile, const QString &fallbackFolder);

// The folder of the resources compiled into the program (a Qt resource
// path), which holds the program's own "langxml.txt".
QString compiledInFolder();

} // namespace x_langxml
