#pragma once

#include "platform/FileRef.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QTemporaryFile;

// The file-system services the program uses beyond FileRef.
namespace Files {

enum class Folder { Preferences, ApplicationData, Documents, Temporary };

// The user's folder of that kind (~/.config, ~/.local/share, ~/Documents,
// the temporary folder); a null reference when the system names none.
FileRef specialFolder(Folder folder);

// The outcome of a save: ok, or the reason it failed, in the system's words
// ("No space left on device") and without the file's name, which the caller
// gives once in its own message.
struct SaveResult {
    bool ok = false;
    QString error;
    // Whether the file could be created at all: false when the path was
    // refused or no temporary file could be made beside it.
    bool created = false;
    // Whether the writer stopped the save (returned false) with every write
    // whole: the writer has its own reason to tell.
    bool stopped = false;
    explicit operator bool() const { return ok; }
};

// Writes a file atomically: the writer fills a temporary file beside the
// target, which replaces the target only when the writer returns true and
// every write succeeded. On failure or when the writer returns false the
// old file is left as it was. A path that names something other than a
// regular file (a folder, a named pipe, a device, a socket), directly or
// through a link, or a loop of links, is refused: renaming over it would
// replace it.
SaveResult save(const FileRef &file, const std::function<bool(QIODevice &)> &writer);
SaveResult save(const FileRef &file, const QByteArray &contents);

// The writing part of a save: runs the writer on a device that writes to
// the open descriptor fd (DescriptorOutput) and writes out what it
// buffered. Fails with the system's reason when any write was lost, whatever
// the writer returned; otherwise with "Writing was stopped" (stopped) when
// the writer returns false.
SaveResult fill(int fd, const std::function<bool(QIODevice &)> &writer);

// What the path names when that is not a regular file, for a message
// ("a named pipe (FIFO)"); "" for a regular file, a link to one, and a path
// that names nothing.
QString nonFileKind(const FileRef &file);

// Whether the path names a regular file, directly or through a link.
bool isRegularFile(const FileRef &file);

// 0 when the path leads to something (through links); otherwise the system's
// error code for it: ENOENT for a name that leads nowhere, ELOOP for a loop
// of links, ENOTDIR for a file standing for a folder, EACCES, ….
int lookupError(const FileRef &file);

// Why a save must not go ahead: no path, or one naming what a save must not
// replace ("it is a named pipe (FIFO), not a regular file", a loop of links:
// "Too many levels of symbolic links"); "" otherwise.
QString saveRefusal(const FileRef &file);

// The whole content of a file read from outside input, or why it was not
// read. Only a regular file is opened, so that a named pipe or a device
// given by a stored or typed path can never block the program; one larger
// than maxBytes is refused before anything is read.
struct ReadResult {
    enum class Problem { None, Missing, NotAFile, TooLarge, Unreadable };
    Problem problem = Problem::Missing;
    QByteArray bytes;
    QString error; // the reason, without the file's name
    bool ok() const { return problem == Problem::None; }
};
ReadResult read(const FileRef &file, qint64 maxBytes);
// read, with the bytes handed to take as they come (the result holds none),
// so that a reader that works through a file need not hold it whole; take
// returns false to stop reading.
ReadResult readPieces(const FileRef &file, qint64 maxBytes, const std::function<bool(QByteArrayView)> &take);
// read, a piece at a time as the caller asks for the next, so that a reader
// that pulls its input need not hold the file whole. The file is opened,
// and refused as read refuses it, when the reader is made.
class PieceReader {
public:
    PieceReader(const FileRef &file, qint64 maxBytes);
    ~PieceReader();
    PieceReader(const PieceReader &) = delete;
    PieceReader &operator=(const PieceReader &) = delete;

    // The next bytes, at most 64 KiB, valid until the next call; empty at the
    // end and after a fault, which result() then tells. A fault closes the
    // file; its end leaves it open, to be read again from a seek.
    QByteArrayView next();
    // Reads on from byte `offset` of the file that was opened, whatever has
    // taken its path since, so that a reader that goes through a file twice
    // reads one file; false, result() failed, where it cannot.
    bool seek(qint64 offset);
    // ok until the file is refused or fails to be read; never holds bytes.
    const ReadResult &result() const { return result_; }
    // The size the file had when it was opened.
    qint64 size() const { return size_; }

private:
    void fail(ReadResult::Problem problem, const QString &reason);

    int fd_ = -1;
    qint64 maxBytes_;
    qint64 total_ = 0;
    qint64 size_ = 0;
    ReadResult result_;
    std::unique_ptr<char[]> buffer_;
};
// What read would find wrong with the file, found without reading it (the
// file is opened and closed at once); ok when read would go ahead. Missing
// is a path that leads nowhere; a path the system cannot follow (a loop of
// links, a file standing for a folder, a folder closed to the user) is
// Unreadable, with the system's reason.
ReadResult check(const FileRef &file, qint64 maxBytes);

// The system's words for an errno code.
QString systemReason(int code);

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
