#pragma once

#include "platform/FileRef.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QFileDevice;
class QIODevice;
class QTemporaryFile;

// The file-system services the program uses beyond FileRef.
namespace Files {

enum class Folder { Preferences, ApplicationData, Documents, Temporary };

// The user's folder of that kind (~/.config, ~/.local/share, ~/Documents,
// the temporary folder); a null reference when the system names none.
FileRef specialFolder(Folder folder);

// The outcome of a save: ok, or the reason it failed.
struct SaveResult {
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }
};

// Writes a file atomically: the writer fills a temporary file beside the
// target, which replaces the target only when the writer returns true and
// every write succeeded. On failure or when the writer returns false the
// old file is left as it was.
SaveResult save(const FileRef &file, const std::function<bool(QIODevice &)> &writer);
SaveResult save(const FileRef &file, const QByteArray &contents);

// The writing part of a save: runs the writer on the open file and writes
// out what it buffered. Fails with "Writing was stopped" when the writer
// returns false, with the system's reason when a write failed.
SaveResult fill(QFileDevice &out, const std::function<bool(QIODevice &)> &writer);

// A new, open temporary file in the temporary folder with a unique name
// ending in suffix; removed when the object goes. nullptr when none can be made.
std::unique_ptr<QTemporaryFile> temporaryFile(const QString &suffix = {});

// The item called name inside folder (under its canonical path), for names
// from titles, documents and foreign files. Refuses (gives a null reference)
// "", ".", "..", names with a "/", NUL or another control character, a
// folder that does not exist, and a name whose existing item resolves
// (through links) outside the folder.
FileRef safeChild(const FileRef &folder, const QString &name);
// Why safeChild refuses the name, for the user ("the name is empty"); "" when
// it does not.
QString refusalOfChild(const FileRef &folder, const QString &name);

} // namespace Files
