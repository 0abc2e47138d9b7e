#pragma once

#include "document/DocumentReadResult.h"
#include "document/DocumentState.h"
#include "platform/FileRef.h"

#include <QSize>
#include <QString>

// Opening a document file of either form, and the save dialog's naming rule.
namespace DocumentFile {

// Reads the file into state: a file that begins with "CRNQ" (any case) as the
// legacy binary form, one with "<?xml" (any case) within its first 104 bytes
// as the XML form. A missing, unreadable, unrecognised or too large file
// (InputLimits::maxInputBytes) changes nothing and gives the message the
// window shows; a path naming anything but a regular file counts as missing.
DocumentReadResult opendocument(DocumentState &state, const FileRef &file,
                                const QSize &mainScreen);

// The name the save dialog suggests: name with ".crn" added, unless its last
// four characters already are ".crn" (any case).
QString suggestedName(const QString &name);

} // namespace DocumentFile
