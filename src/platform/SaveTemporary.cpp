#include "platform/SaveTemporary.h"

#include "platform/Labels.h"
#include "platform/Text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <stdexcept>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray marker = ".corantine-save-";
constexpr qsizetype randomLength = 6;
constexpr qsizetype nameMax = NAME_MAX;
constexpr qsizetype hashLength = 12;

bool isRandomPart(QByteArrayView part)
{
    if (part.size() != randomLength)
        return false;
    for (const char c : part)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// ".NAME.corantine-save-". Where the whole would be longer than a folder
// takes, NAME is cut (at a character's edge) and followed by a hash of all
// of it, so that long names alike in their first bytes keep forms of their
// own and the save of one never removes what another's left.
QByteArray prefixOf(const QByteArray &name)
{
    const qsizetype room = nameMax - 1 - marker.size() - randomLength;
    if (name.size() <= room)
        return '.' + name + marker;
    const QByteArray hash = QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().first(hashLength);
    return '.' + name.first(Text::utf8Fit(name, room - 1 - hashLength)) + '-' + hash + marker;
}

// Whether entry is the name of a save's file: of name's when prefix is given,
// of any file's otherwise.
bool isSaveName(QByteArrayView entry, const QByteArray &prefix)
{
    if (!prefix.isEmpty())
        return entry.size() == prefix.size() + randomLength && entry.startsWith(prefix)
               && isRandomPart(entry.last(randomLength));
    const qsizetype tail = marker.size() + randomLength;
    return entry.size() > tail + 1 && entry.startsWith('.')
           && entry.sliced(entry.size() - tail, marker.size()) == QByteArrayView(marker) && isRandomPart(entry.last(randomLength));
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the entry when it is a file a killed save left: a regular file of
// the user's that no save holds (locked).
void removeIfLeft(int folder, const char *entry)
{
    struct stat named {};
    if (::fstatat(folder, entry, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)
        || named.st_uid != ::geteuid())
        return;
    const int fd = ::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    // A save that runs holds its lock; a file system without locks proves nothing.
    if (::fstat(fd, &opened) == 0 && sameFile(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(folder, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named))
        ::unlinkat(folder, entry, 0);
    ::close(fd);
}

// A new file at prefix plus a random part, opened for writing and locked;
// none (errno set) when it cannot be made.
PendingFile createLocked(const QByteArray &prefix, mode_t mode)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 64; ++attempt) {
        QByteArray path = prefix;
        for (qsizetype i = 0; i < randomLength; ++i)
            path += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // Made unlocked, the file could be taken for a leftover until it is
        // locked: it is ours only if the name still leads to it then.
        // (A file system without locks leaves it unlocked.)
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && sameFile(opened, named))
            return PendingFile(fd, path);
        ::close(fd); // taken for a leftover and removed before it was locked
    }
    errno = EEXIST;
    return {};
}

} // namespace

QString SaveTemporary::resolvedTarget(const QString &path)
{
    QFileInfo item(path);
    int depth = 128;
    while (--depth > 0 && item.isSymLink())
        item.setFile(item.symLinkTarget());
    return depth > 0 ? item.filePath() : path;
}

void SaveTemporary::removeLeftovers(const QString &folder, const QString &name)
{
    const QByteArray prefix = name.isEmpty() ? QByteArray() : prefixOf(QFile::encodeName(name));
    DIR *dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (isSaveName(QByteArrayView(entry->d_name), prefix))
            removeIfLeft(::dirfd(dir), entry->d_name);
    }
    ::closedir(dir);
}

SaveTemporary::SaveTemporary(const FileRef &file, const std::function<bool(QIODevice &)> &writer,
                             Cleaning cleaning)
{
    if (const QString refusal = Files::saveRefusal(file); !refusal.isEmpty()) {
        result_ = {false, refusal};
        return;
    }
    const QFileInfo existing(file.path());
    if (existing.exists() && !existing.isWritable()) {
        result_ = {false, Labels::text("filenotwritable", "the existing file is not writable")};
        return;
    }
    target_ = resolvedTarget(file.path());
    const QFileInfo target(target_);
    if (cleaning == Cleaning::Target)
        removeLeftovers(target.path(), target.fileName());
    const QString folder = target.path().endsWith(QLatin1Char('/')) ? target.path() : target.path() + QLatin1Char('/');
    // Readable by no one else while an existing file's permissions are still
    // to be copied, else as a new file is made.
    file_ = createLocked(QFile::encodeName(folder) + prefixOf(QFile::encodeName(target.fileName())),
                         existing.exists() ? 0600 : 0666);
    if (!file_.isOpen()) {
        outOfDescriptors_ = errno == EMFILE || errno == ENFILE;
        result_ = {false, Files::systemReason(errno)};
        return;
    }
    result_ = Files::fill(file_.fd(), writer);
    struct stat old {};
    if (result_ && existing.exists() && ::stat(QFile::encodeName(file.path()).constData(), &old) == 0
        && ::fchmod(file_.fd(), old.st_mode & 0777) != 0)
        result_ = {false, Files::systemReason(errno), true};
    if (!result_)
        file_ = {};
}

PendingFile SaveTemporary::keep()
{
    if (!result_ || kept_)
        throw std::logic_error(kept_ ? "a save's file was kept twice"
                                     : "a save's file was kept though it was not filled");
    kept_ = true;
    return std::move(file_);
}

Files::SaveResult SaveTemporary::replace()
{
    // Its file went to whoever kept it: a success here would say the
    // target was replaced when nothing was.
    if (kept_)
        throw std::logic_error("a save's file was replaced after it was kept");
    if (!result_ || !file_.isOpen())
        return result_;
    if (::fsync(file_.fd()) != 0 || !file_.renameOver(QFile::encodeName(target_)))
        result_ = {false, Files::systemReason(errno), true};
    file_ = {};
    return result_;
}
