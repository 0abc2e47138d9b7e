#pragma once

#include "document/DocumentReadResult.h"
#include "document/DocumentState.h"
#include "platform/FileRef.h"
#include "platform/Files.h"
#include "platform/Value.h"

#include <QByteArray>
#include <QStringList>
#include <QSize>

// The XML document file: one dictionary file ("xmldict") holding a snapshot
// of the document window.
namespace XmlDocumentFile {

// The file's dictionary: the header under "document", then the window's
// bounds, section states, export settings, style, movie binding, page setup
// and title-list text. The title list is stored with CR line ends and without
// the characters XML cannot carry.
Dictionary toDictionary(const DocumentState &state, const Dictionary &header);

// The file's bytes (UTF-8); empty when serialising fails.
QByteArray serialise(const DocumentState &state, const Dictionary &header);

// Writes the document into file. The whole text is made first and then
// written atomically, so a failed save leaves the old file as it was. An
// existing file's creation date is kept where the file system lets it be set.
// The error is the message the window shows ("" for a failure that shows
// none); a failed write names the file and the system's reason.
Files::SaveResult SaveToFile(const DocumentState &state, const Dictionary &header,
                             const FileRef &file);

// Applies what a loaded document dictionary holds to state; every key is
// optional, and one of another kind keeps the current value. The bounds are
// then kept on a main screen of the given size, and a folder path that names
// no folder is emptied. The movie is not attached here: the window attaches
// state.moviepath and empties it when no movie opens.
void applyDictionary(DocumentState &state, const Dictionary &document, const QSize &mainScreen);

// The entries only a document file has: the preferences file and job files
// share the others (bounds, export format, style, page setup).
QStringList ownKeys();

// Whether a dictionary read from a file is a document: it holds at least one
// of a document's own entries, or its header names the document type. The
// preferences, a job file and another program's XML hold neither.
bool isDocument(const Dictionary &read);

// Reads the XML document file into state. A file that cannot be loaded as a
// dictionary changes nothing (malformed XML has been reported by the loader);
// nor does one that is not a document, which is refused with a message.
// Overlong title-list lines are split, with a message.
DocumentReadResult openxmldocument(DocumentState &state, const FileRef &file,
                                   const QSize &mainScreen);

} // namespace XmlDocumentFile
