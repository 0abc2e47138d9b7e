#include "platform/SaveBatch.h"

#include "platform/Files.h"
#include "platform/Labels.h"
#include "platform/SaveTemporary.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include <dirent.h>
#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many descriptors the process holds open below the limit; 0 when the
// system does not tell. One numbered at the limit or above (handed down by
// a parent before the limit was lowered) takes none of the numbers a new
// one may get.
int openDescriptors(rlim_t limit)
{
    DIR *dir = ::opendir("/proc/self/fd");
    if (!dir)
        return 0;
    int count = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.' && std::strtoull(entry->d_name, nullptr, 10) < limit)
            ++count;
    }
    ::closedir(dir);
    return std::max(0, count - 1); // the listing's own
}

} // namespace

int SaveBatch::spareDescriptors()
{
    rlimit limit {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    const rlim_t open = rlim_t(openDescriptors(limit.rlim_cur));
    return limit.rlim_cur > open ? int(std::min<rlim_t>(limit.rlim_cur - open, INT_MAX)) : 0;
}

SaveBatch::SaveBatch(SaveBatch &whole) : whole_(&whole)
{
}

SaveBatch::SaveBatch(int reserved)
{
    // The batch may take half of what the process has to spare when it is
    // made: what it holds besides save files (its windows, fonts, a movie)
    // is the program's, and so is the other half.
    rlimit limit {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    const rlim_t others = rlim_t(
        std::max(0, openDescriptors(limit.rlim_cur) - PendingFile::openCount() + std::max(0, reserved)));
    const rlim_t spare = limit.rlim_cur > others ? limit.rlim_cur - others : 0;
    mostHeld_ = std::clamp<rlim_t>(spare / 2, 1, 512);

    // The kernel grows a descriptor table in steps, and while threads share
    // it each step waits for every processor to pass a quiescent state (tens
    // of milliseconds), with every thread that opens a file meanwhile: in a
    // batch's saves, each step stalls all its workers. One step for all the
    // files it may hold, before its workers run, instead.
    const int probe = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (probe < 0)
        return;
    const rlim_t highest = std::min<rlim_t>(limit.rlim_cur - 1, others + 2 * mostHeld_ - 1);
    const int high = ::fcntl(probe, F_DUPFD_CLOEXEC, int(highest));
    if (high >= 0)
        ::close(high);
    ::close(probe);
}

void SaveBatch::cleanFolderOf(const FileRef &file)
{
    // What killed saves left is removed once a folder, not once a file: a
    // batch may write thousands of files into one folder. A folder is the
    // same by whatever path it is reached.
    if (!Files::saveRefusal(file).isEmpty())
        return;
    struct stat folder {};
    const QString path = QFileInfo(SaveTemporary::resolvedTarget(file.path())).path();
    if (::stat(QFile::encodeName(path).constData(), &folder) != 0)
        return;
    const QMutexLocker lock(&mutex_);
    if (cleaned_.insert({folder.st_dev, folder.st_ino}).second)
        SaveTemporary::removeLeftovers(path);
}

Files::SaveResult SaveBatch::save(const FileRef &file, const std::function<bool(QIODevice &)> &writer)
{
    SaveBatch &root = whole_ ? *whole_ : *this;
    root.cleanFolderOf(file);
    std::optional<SaveTemporary> written(std::in_place, file, writer, SaveTemporary::Cleaning::None);
    if (written->outOfDescriptors()) {
        // The rest of the process took what the batch counted on: the files
        // it holds make room. The writer has not run yet.
        {
            const QMutexLocker lock(&root.mutex_);
            root.commitHeld();
        }
        written.emplace(file, writer, SaveTemporary::Cleaning::None);
    }
    const Files::SaveResult result = written->result();
    if (!result)
        return result;
    PendingFile kept = written->keep();
    // Its writeback starts now, while the batch goes on: the commit's sync
    // then has less to wait for. Only a hint: the sync still does the work.
    ::sync_file_range(kept.fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
    std::vector<Pending> saved;
    saved.push_back({std::move(kept), written->target(), file});
    if (whole_) {
        const QMutexLocker lock(&mutex_);
        pending_.push_back(std::move(saved.front()));
    } else {
        hold(std::move(saved));
    }
    return result;
}

void SaveBatch::hold(std::vector<Pending> files)
{
    if (files.empty())
        return;
    const QMutexLocker lock(&mutex_);
    const int group = ++groups_;
    for (Pending &file : files) {
        file.group = group;
        pending_.push_back(std::move(file));
    }
    if (rlim_t(PendingFile::openCount()) > mostHeld_)
        commitHeld();
}

QList<SaveBatch::Failure> SaveBatch::commit()
{
    if (whole_) {
        std::vector<Pending> files;
        {
            const QMutexLocker lock(&mutex_);
            files = std::exchange(pending_, {});
        }
        whole_->hold(std::move(files));
        return {};
    }
    const QMutexLocker lock(&mutex_);
    commitHeld();
    return std::exchange(failures_, {});
}

void SaveBatch::commitHeld()
{
    if (pending_.empty())
        return;

    // One sync for each file system the files lie on: normally one folder.
    QSet<dev_t> synced;
    int syncError = 0;
    for (const Pending &file : pending_) {
        struct stat status {};
        if (::fstat(file.temporary.fd(), &status) != 0 || synced.contains(status.st_dev))
            continue;
        synced.insert(status.st_dev);
        if (::syncfs(file.temporary.fd()) != 0) {
            syncError = errno;
            break;
        }
    }

    std::vector<Pending> files = std::exchange(pending_, {});
    for (std::size_t begin = 0, end = 0; begin < files.size(); begin = end) {
        end = begin + 1;
        while (end < files.size() && files[end].group == files[begin].group)
            ++end;
        // A file whose contents may not be on disk replaces nothing.
        if (syncError != 0) {
            for (std::size_t i = begin; i < end; ++i)
                failures_.append({files[i].file, Files::systemReason(syncError)});
            continue;
        }
        // Files saved together are replaced together: a folder in the way of
        // one of them is found before any is renamed, and after a rename the
        // system refuses, none of the rest is tried.
        std::size_t broken = end;
        QString reason;
        for (std::size_t i = begin; i < end && end - begin > 1; ++i) {
            if (QFileInfo(files[i].target).isDir()) {
                broken = i;
                reason = Files::systemReason(EISDIR);
                break;
            }
        }
        for (std::size_t i = begin; i < end; ++i) {
            if (broken == end && files[i].temporary.renameOver(QFile::encodeName(files[i].target)))
                continue;
            if (broken == end) {
                broken = i;
                reason = Files::systemReason(errno);
            }
            const QString why = i == broken ? reason
                                            : Labels::text("savenotreplacedwith",
                                                           "it belongs with ^1, which could not be replaced",
                                                           {files[broken].file.name()});
            failures_.append({files[i].file, why});
        }
    }
}
