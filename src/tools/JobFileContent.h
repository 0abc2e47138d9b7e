#pragma once

#include "platform/FileRef.h"

// Tells a job file by what it holds, whatever it is called: an XML
// dictionary file naming a job's input or output file, without the header
// and the own entries of a document or the preferences.
namespace JobFileContent {

// Looks only as far as it must: the first entry of a document ends the
// reading. A file that is no regular file, no XML dictionary, larger than a
// job file may be or unreadable is no job; nothing is shown either way.
bool holdsJob(const FileRef &file);

} // namespace JobFileContent
