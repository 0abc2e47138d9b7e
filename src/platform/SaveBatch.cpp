#include "platform/SaveBatch.h"

#include "platform/Files.h"
#include "platform/SaveTemporary.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SaveBatch::~SaveBatch()
{
    for (const Pending &file : pending_) {
        QFile::remove(file.temporary);
        SaveTemporary::forget(file.temporary);
    }
}

Files::SaveResult SaveBatch::save(const FileRef &file, const std::function<bool(QIODevice &)> &writer)
{
    // What killed saves left is removed once a folder, not once a file: a
    // batch may write thousands of files into one folder.
    if (const QString folder = QFileInfo(SaveTemporary::resolvedTarget(file.path())).path();
        Files::saveRefusal(file).isEmpty()) {
        const QMutexLocker lock(&mutex_);
        if (!cleaned_.contains(folder)) {
            cleaned_.insert(folder);
            SaveTemporary::removeLeftovers(folder);
        }
    }
    SaveTemporary written(file, writer, SaveTemporary::Cleaning::None);
    if (!written.result())
        return written.result();
    const Pending entry{written.keep(), written.target(), file};
    const QMutexLocker lock(&mutex_);
    pending_.append(entry);
    return written.result();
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
        if (renamed != 0) {
            failures.append({file.file, Files::systemReason(syncError != 0 ? syncError : errno)});
            QFile::remove(file.temporary);
        }
        SaveTemporary::forget(file.temporary);
    }
    return failures;
}
