#pragma once

#include "platform/FileRef.h"
#include "platform/Value.h"

#include <QString>

#include <optional>

// The XML dictionary file in which the application keeps its settings
// between runs, for the readers that run without the application (a job).
namespace PreferencesFile {

// Its name in the platform's preferences folder.
QString name();
// Its place; null when the platform has no preferences folder.
FileRef location();
// Its settings, read without a word to anyone: none when the file is
// missing, not a regular file, larger than the input limit or not an XML
// dictionary.
std::optional<Dictionary> readQuietly(const FileRef &file);
// The language its settings at location() name, read quietly; "English",
// the application's own, when they name none.
QString language();

} // namespace PreferencesFile
