/*
 * Reads and saves files whose paths may come from outside, turning each refusal into a text for
 * the user. Reading goes through openForReading, which checks the path, opens it and checks the
 * descriptor; PieceReader then owns that descriptor, and read and readPieces are loops over it.
 * Saving goes through SaveTemporary, while fill runs a writer on an open descriptor. Names from
 * titles or documents pass checkChild, which keeps them inside their folder.
 */
#include "platform/Files.h"

#include "platform/DescriptorOutput.h"
#include "platform/Labels.h"
#include "platform/SaveTemporary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Files {

FileRef specialFolder(Folder folder)
{
    QStandardPaths::StandardLocation location = QStandardPaths::TempLocation;
    switch (folder) {
    case Folder::Preferences: location = QStandardPaths::GenericConfigLocation; break;
    case Folder::ApplicationData: location = QStandardPaths::GenericDataLocation; break;
    case Folder::Documents: location = QStandardPaths::DocumentsLocation; break;
    case Folder::Temporary: location = QStandardPaths::TempLocation; break;
    }
    return FileRef(QStandardPaths::writableLocation(location));
}

namespace {

// What the path names, and why that is refused: one text each, so that
// every language can word it whole.
struct Kind {
    const char *key;
    const char *english;
    const char *reasonKey;
    const char *reason;
};

// Expects a mode already known not to be a regular file, since one would fall through to the last
// text. Both kinds of caller test S_ISREG first.
Kind kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return {"filekindfolder", "a folder", "filereasonfolder", "it is a folder, not a regular file"};
    if (S_ISFIFO(mode))
        return {"filekindfifo", "a named pipe (FIFO)", "filereasonfifo", "it is a named pipe (FIFO), not a regular file"};
    if (S_ISCHR(mode))
        return {"filekindchardevice", "a character device", "filereasonchardevice",
                "it is a character device, not a regular file"};
    if (S_ISBLK(mode))
        return {"filekindblockdevice", "a block device", "filereasonblockdevice",
                "it is a block device, not a regular file"};
    if (S_ISSOCK(mode))
        return {"filekindsocket", "a socket", "filereasonsocket", "it is a socket, not a regular file"};
    return {"filekindother", "no regular file", "filereasonother", "it is no regular file"};
}

QString notAFileReason(mode_t mode)
{
    const Kind kind = kindOf(mode);
    return Labels::text(kind.reasonKey, kind.reason);
}

} // namespace

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

namespace {

// The type of what file names, when it exists and is no regular file.
std::optional<mode_t> nonFileMode(const FileRef &file)
{
    struct stat info;
    // stat follows links, so a link is judged by its target. A null reference, a failed lookup and
    // a regular file all give nullopt, and callers that must tell them apart ask lookupError or
    // isRegularFile.
    if (file.isNull() || ::stat(QFile::encodeName(file.path()).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return std::nullopt;
    return info.st_mode;
}

} // namespace

QString nonFileKind(const FileRef &file)
{
    const std::optional<mode_t> mode = nonFileMode(file);
    if (!mode)
        return {};
    const Kind kind = kindOf(*mode);
    return Labels::text(kind.key, kind.english);
}

bool isRegularFile(const FileRef &file)
{
    struct stat info;
    return !file.isNull() && ::stat(QFile::encodeName(file.path()).constData(), &info) == 0
        && S_ISREG(info.st_mode);
}

int lookupError(const FileRef &file)
{
    struct stat info;
    if (file.isNull())
        return ENOENT;
    // errno has a meaning only after a failed call, so it is read only in that case.
    return ::stat(QFile::encodeName(file.path()).constData(), &info) == 0 ? 0 : errno;
}

QString saveRefusal(const FileRef &file)
{
    if (file.isNull())
        return Labels::text("filenonegiven", "no file is given");
    // A loop of links ends at no file: the save would replace the link.
    if (lookupError(file) == ELOOP)
        return systemReason(ELOOP);
    // A failed stat also gives no mode here, so a name that does not exist yet passes and can be
    // saved as a new file. That is also why the loop of links needs its own test above.
    const std::optional<mode_t> mode = nonFileMode(file);
    return mode ? notAFileReason(*mode) : QString();
}

SaveResult save(const FileRef &file, const std::function<bool(QIODevice &)> &writer)
{
    SaveTemporary written(file, writer);
    return written.replace();
}

// Every result has created set, because the caller already holds an open descriptor. Only a writer
// that returns false with no lost write sets stopped.
SaveResult fill(int fd, const std::function<bool(QIODevice &)> &writer)
{
    DescriptorOutput out(fd);
    const bool finished = writer(out);
    // A lost write fails the save whatever the writer made of it.
    if (out.failure() != 0)
        return {false, systemReason(out.failure()), true};
    if (!finished)
        return {false, Labels::text("filewritingstopped", "Writing was stopped"), true, true};
    // The writer can succeed while its last bytes are still buffered, so an error such as a full
    // disk may first show here.
    if (!out.flush())
        return {false, systemReason(out.failure()), true};
    return {true, {}, true};
}

namespace {

// The limit is given in whole units of 1024 * 1024 bytes: 16777216 is shown as 16.
QString tooLargeReason(qint64 maxBytes)
{
    return Labels::text("filereasontoolarge", "it is larger than ^1 MB, the most that is read",
                        {QString::number(maxBytes / (1024 * 1024))});
}

// Opens the file as read reads it: only a regular file within the limit,
// without waiting. The open descriptor, or -1 with the result's problem set.
int openForReading(const FileRef &file, qint64 maxBytes, ReadResult &result, struct stat &opened)
{
    using Problem = ReadResult::Problem;
    auto fail = [&result](Problem problem, const QString &reason) {
        result.problem = problem;
        result.error = reason;
        return -1;
    };
    if (file.isNull())
        return fail(Problem::Missing, Labels::text("filenonegiven", "no file is given"));
    const QByteArray path = QFile::encodeName(file.path());
    struct stat before;
    // The type is looked up before opening, because merely opening a device can act on it.
    if (::stat(path.constData(), &before) != 0) {
        // Only a name that leads nowhere is missing; a loop of links, a
        // file standing for a folder or a folder closed to the user is not.
        const int code = errno;
        return fail(code == ENOENT ? Problem::Missing : Problem::Unreadable, systemReason(code));
    }
    if (!S_ISREG(before.st_mode))
        return fail(Problem::NotAFile, notAFileReason(before.st_mode));
    // This compares only the size at this moment; PieceReader::next counts the bytes again as they
    // arrive.
    if (before.st_size > maxBytes)
        return fail(Problem::TooLarge, tooLargeReason(maxBytes));
    // Opened without waiting, in case something else took the path's place
    // since it was looked at; what was opened is checked again.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(Problem::Unreadable, systemReason(errno));
    if (::fstat(fd, &opened) != 0) {
        // The code is kept first because close may overwrite errno.
        const int code = errno;
        ::close(fd);
        return fail(Problem::Unreadable, systemReason(code));
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        return fail(Problem::NotAFile, notAFileReason(opened.st_mode));
    }
    // A ReadResult starts out as Missing, so success has to be set explicitly. From here the
    // caller owns the descriptor.
    result.problem = Problem::None;
    return fd;
}

} // namespace

ReadResult check(const FileRef &file, qint64 maxBytes)
{
    ReadResult result;
    struct stat opened;
    const int fd = openForReading(file, maxBytes, result, opened);
    if (fd >= 0)
        ::close(fd);
    return result;
}

constexpr qsizetype kPieceBytes = 65536;

// A refusal leaves fd_ at -1 and the reason in result_; next() then returns nothing and seek()
// false, so callers need no separate check before their loop.
PieceReader::PieceReader(const FileRef &file, qint64 maxBytes) : maxBytes_(maxBytes)
{
    struct stat opened;
    fd_ = openForReading(file, maxBytes, result_, opened);
    size_ = fd_ >= 0 ? qint64(opened.st_size) : 0;
}

PieceReader::~PieceReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Needs an open descriptor. Setting fd_ to -1 keeps the destructor from closing the same number
// again, which might by then belong to another file, and makes the fault final: no later call can
// read on.
void PieceReader::fail(ReadResult::Problem problem, const QString &reason)
{
    ::close(std::exchange(fd_, -1));
    buffer_.reset();
    result_.problem = problem;
    result_.error = reason;
}

QByteArrayView PieceReader::next()
{
    using Problem = ReadResult::Problem;
    if (fd_ < 0)
        return {};
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(kPieceBytes);
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get(), kPieceBytes);
        // A signal arriving before any data is no fault, so the read is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // The reason is made while errno is still that of the read; fail() closes the file
            // only afterwards.
            fail(Problem::Unreadable, systemReason(errno));
            return {};
        }
        if (n == 0) {
            // The buffer is freed at the end of the file, but the descriptor stays open; after a
            // seek, next() allocates a new buffer.
            buffer_.reset();
            return {};
        }
        // The piece that passes the limit is not handed out, so a caller gets at most maxBytes_ in
        // one pass.
        if ((total_ += n) > maxBytes_) { // it grew while it was read
            fail(Problem::TooLarge, tooLargeReason(maxBytes_));
            return {};
        }
        return QByteArrayView(buffer_.get(), n);
    }
}

bool PieceReader::seek(qint64 offset)
{
    if (fd_ < 0)
        return false;
    if (::lseek(fd_, off_t(offset), SEEK_SET) < 0) {
        fail(ReadResult::Problem::Unreadable, systemReason(errno));
        return false;
    }
    // The count follows the position. Without this, a second pass from 0 over a 6 MB file with a
    // 10 MB limit would count up to 12 MB and be refused.
    total_ = offset;
    return true;
}

ReadResult readPieces(const FileRef &file, qint64 maxBytes, const std::function<bool(QByteArrayView)> &take)
{
    PieceReader reader(file, maxBytes);
    // An empty piece means either the end or a fault, which only result() tells apart. When take
    // stops the reading, no further piece is fetched and the result stays ok.
    for (QByteArrayView piece = reader.next(); !piece.isEmpty() && take(piece); piece = reader.next()) {
    }
    return reader.result();
}

ReadResult read(const FileRef &file, qint64 maxBytes)
{
    PieceReader reader(file, maxBytes);
    QByteArray bytes;
    // The size is only a hint that saves reallocations; the loop below still reads to the real end
    // if the file has changed.
    if (reader.result().ok())
        bytes.reserve(qsizetype(reader.size()));
    for (QByteArrayView piece = reader.next(); !piece.isEmpty(); piece = reader.next())
        bytes.append(piece);
    ReadResult result = reader.result();
    // Bytes gathered before a fault are dropped, so a failed result never carries part of a file.
    if (result.ok())
        result.bytes = bytes;
    return result;
}

SaveResult save(const FileRef &file, const QByteArray &contents)
{
    return save(file, [&contents](QIODevice &out) {
        // A short write counts as failure, which keeps the target from being replaced by a cut-off
        // file.
        return out.write(contents) == contents.size();
    });
}

std::unique_ptr<QTemporaryFile> temporaryFile(const QString &suffix)
{
    // QTemporaryFile replaces the XXXXXX with unique characters; the suffix comes after them so
    // that the name keeps its extension.
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/corantine-XXXXXX") + suffix);
    if (!file->open())
        return nullptr;
    return file;
}

namespace {

// The item called name inside folder, or why it is refused.
struct Child {
    FileRef file;
    QString refusal;
};

// Exactly one of the two fields is filled: a file when the name is accepted, otherwise a refusal.
// The name is checked before the disk is touched, and safeChild and refusalOfChild both come here,
// so they apply the same rules.
Child checkChild(const FileRef &folder, const QString &name)
{
    if (name.isEmpty())
        return {{}, Labels::text("filenameempty", "the name is empty")};
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {{}, Labels::text("filenamefolder", "the name \"^1\" stands for a folder", {name})};
    for (const QChar c : name) {
        if (c == QLatin1Char('/'))
            return {{}, Labels::text("filenameslash", "the name holds a \"/\", which would lead into another folder")};
        if (c.category() == QChar::Other_Control)
            return {{}, Labels::text("filenamecontrol", "the name holds a control character")};
    }
    if (folder.isNull())
        return {{}, Labels::text("filenofolder", "no folder is given")};
    // The canonical folder is the base of the comparison below; an uncanonical one reached through
    // a link would not match its items' resolved paths. It is empty when the folder does not
    // exist.
    const QString root = QFileInfo(folder.path()).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return {{}, Labels::text("filefoldermissing", "the folder ^1 does not exist", {folder.path()})};
    // The closing slash matters: without it, an item resolving to "/data/workshop/x" would seem to
    // lie inside "/data/work". The root already ends in one.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    const QFileInfo item(prefix + name);
    // An existing item, or a link even when dangling, must resolve inside.
    if (item.exists() || item.isSymLink()) {
        // A dangling link has an empty canonical path, which cannot start with the prefix, so it
        // is refused. A name with nothing behind it skips this test and is accepted for a new
        // item.
        if (!item.canonicalFilePath().startsWith(prefix))
            return {{}, Labels::text("filenameoutside", "an item of that name leads outside the folder")};
    }
    return {FileRef(prefix + name), {}};
}

} // namespace

FileRef safeChild(const FileRef &folder, const QString &name)
{
    return checkChild(folder, name).file;
}

QString refusalOfChild(const FileRef &folder, const QString &name)
{
    return checkChild(folder, name).refusal;
}

} // namespace Files
