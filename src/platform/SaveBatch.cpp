#include "platform/SaveBatch.h"

#include "platform/Files.h"
#include "platform/Labels.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a save of path replaces: a link is followed to the item it
// names, which need not exist yet (the first link of a long chain stays).
QString resolvedTarget(const QString &path)
{
    QFileInfo item(path);
    int depth = 128;
    while (--depth > 0 && item.isSymLink())
        item.setFile(item.symLinkTarget());
    return depth > 0 ? item.filePath() : path;
}

// A new file beside target under a name nobody else uses, opened for
// writing: readable by no one else while an existing file's permissions are
// still to be copied, else as a new file is made.
int createBeside(const QString &target, bool existing, QString &temporary, int &error)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = target + QLatin1Char('.')
                    + QUuid::createUuid().toString(QUuid::Id128).left(12);
        const int fd = ::open(QFile::encodeName(temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existing ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST) {
            error = errno;
            return fd;
        }
    }
    error = EEXIST;
    return -1;
}

} // namespace

SaveBatch::~SaveBatch()
{
    for (const Pending &file : pending_)
        QFile::remove(file.temporary);
}

Files::SaveResult SaveBatch::save(const FileRef &file, const std::function<bool(QIODevice &)> &writer)
{
    // What Files::save refuses, refused here before anything is written.
    if (const QString refusal = Files::saveRefusal(file); !refusal.isEmpty())
        return {false, refusal};
    const QFileInfo existing(file.path());
    if (existing.exists() && !existing.isWritable())
        return {false, Labels::text("filenotwritable", "the existing file is not writable")};

    Pending entry{QString(), resolvedTarget(file.path()), file};
    int error = 0;
    const int fd = createBeside(entry.target, existing.exists(), entry.temporary, error);
    if (fd < 0)
        return {false, Files::systemReason(error)};
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        QFile::remove(entry.temporary);
        return {false, out.errorString(), true};
    }
    Files::SaveResult saved = Files::fill(out, writer);
    if (saved && existing.exists() && !out.setPermissions(existing.permissions()))
        saved = {false, out.errorString(), true};
    out.close();
    if (saved && out.error() != QFileDevice::NoError)
        saved = {false, out.errorString(), true};
    if (!saved) {
        QFile::remove(entry.temporary);
        return saved;
    }
    const QMutexLocker lock(&mutex_);
    pending_.append(entry);
    return saved;
}

QList<SaveBatch::Failure> SaveBatch::commit()
{
    const QMutexLocker lock(&mutex_);
    QList<Failure> failures;
    if (pending_.isEmpty())
        return failures;

    // One sync for each file system the files lie on: normally one folder.
    QSet<dev_t> synced;
    int syncError = 0;
    for (const Pending &file : pending_) {
        struct stat status {};
        if (::stat(QFile::encodeName(file.temporary).constData(), &status) != 0
            || synced.contains(status.st_dev))
            continue;
        synced.insert(status.st_dev);
        const int fd = ::open(QFile::encodeName(file.temporary).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::syncfs(fd) != 0)
            syncError = errno;
        if (fd >= 0)
            ::close(fd);
        if (syncError != 0)
            break;
    }

    for (const Pending &file : std::exchange(pending_, {})) {
        // A file whose contents may not be on disk replaces nothing.
        const int renamed = syncError != 0 ? -1
                                           : std::rename(QFile::encodeName(file.temporary).constData(),
                                                         QFile::encodeName(file.target).constData());
        if (renamed == 0)
            continue;
        failures.append({file.file, Files::systemReason(syncError != 0 ? syncError : errno)});
        QFile::remove(file.temporary);
    }
    return failures;
}
