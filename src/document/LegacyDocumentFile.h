#pragma once

#include "document/DocumentReadResult.h"
#include "document/DocumentState.h"
#include "platform/FileRef.h"
#include "platform/Files.h"

#include <QByteArray>
#include <QSize>

#include <optional>
#include <utility>

// The older tagged binary document file: "CRNQ", "CRTD", version 3, a
// directory of 12-byte tagged entries and a data area they point into. All
// numbers are big-endian.
namespace LegacyDocumentFile {

// Appends one directory entry: tag and kind as shorts, the number as a long,
// then the value: as a short and a zero short for kind 3 with one value,
// otherwise as a long.
void writetag(QByteArray &out, qint32 tag, qint32 kind, qint32 number, qint32 value);

// The file's bytes: the nine entries (window bounds, preferences and monitor
// window positions, export format, style block, folder path, page setup, the
// "utf8" declaration and the title-list text in UTF-8 with CR line ends).
// Counted strings longer than 255 bytes are cut at a character boundary;
// numbers keep their low 16 bits. With further, a tenth entry (tag 259)
// holds those two values after the monitor window's position, as the
// "Corantine 1.1" export writes; no reader uses them.
QByteArray write(const DocumentState &state,
                 std::optional<std::pair<qint32, qint32>> further = std::nullopt);

// Writes write(state) into file atomically.
Files::SaveResult save(const DocumentState &state, const FileRef &file);

// Reads a file's bytes (which begin with "CRNQ") into state. Every position
// comes from the directory and is checked against the bytes first: a damaged
// file changes nothing and gives a message. The width is kept within the main
// screen's width and the height within its height less 32; the left and top
// edges are left for the window to check. The title list loses what a
// document cannot store, and overlong lines are split with a message.
DocumentReadResult read(DocumentState &state, const QByteArray &bytes, const QSize &mainScreen);

} // namespace LegacyDocumentFile
