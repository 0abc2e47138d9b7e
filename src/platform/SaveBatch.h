#pragma once

#include "platform/FileRef.h"
#include "platform/Files.h"
#include "platform/PendingFile.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

class QIODevice;

// Many files saved atomically, as Files::save saves one, with one sync for
// all of them instead of one each. save() writes a file whole beside its
// target under a temporary name (SaveTemporary) and holds it open and locked,
// so that no other save, in this process or another, takes it for a
// leftover; commit() puts everything saved on disk with one sync of the file
// system, then renames each file over its target in the order they were
// saved. A target is replaced only once its new contents are on disk: before
// the commit, and for a file whose save or commit fails, it stays as it was.
// The batch holds at most half the descriptors the process has to spare when
// it is made, less those the caller says it will open meanwhile (at most
// 512); a save that finds more such files held, or no
// descriptor left for its own, commits what the batch holds there and then,
// and the next commit() tells what that could not replace. save() may be
// called from several threads at once.
//
// Files that only make sense together (a picture and its mask) are saved
// into a part of the batch: they go into the batch at the part's commit(),
// all at once, so the batch never commits some of them without the others,
// and a part dropped uncommitted replaces nothing.
class SaveBatch {
public:
    // Grows the process's descriptor table for the files the batch may hold.
    // reserved: descriptors the rest of the process is still to open while
    // the batch holds files (each thread the caller starts takes one or two
    // for its event loop's wakeup, and its work opens more), which count as
    // held already.
    explicit SaveBatch(int reserved = 0);
    // A part of whole, which must outlive it.
    explicit SaveBatch(SaveBatch &whole);
    SaveBatch(const SaveBatch &) = delete;
    SaveBatch &operator=(const SaveBatch &) = delete;
    // Removes the temporary files of saves never committed.
    ~SaveBatch() = default;

    // How many more descriptors the process may open (its RLIMIT_NOFILE less
    // those it holds below it); 0 when it holds as many as it may.
    static int spareDescriptors();

    // As Files::save, except that the target is replaced at the commit.
    Files::SaveResult save(const FileRef &file, const std::function<bool(QIODevice &)> &writer);

    // A target the commit could not replace, and why; its old file stays.
    struct Failure {
        FileRef file;
        QString error;
    };
    // Syncs and renames everything saved since the last commit. A part hands
    // its files to its whole instead, which tells of them at its own commit.
    // Files saved together are renamed together: after the first of them
    // that cannot replace its target, none of the rest does.
    QList<Failure> commit();

private:
    struct Pending {
        PendingFile temporary;
        QString target; // links resolved, as the rename replaces it
        FileRef file;   // as given to save()
        int group = 0;  // the same for files saved together
    };

    void cleanFolderOf(const FileRef &file);
    void hold(std::vector<Pending> files);
    void commitHeld();

    SaveBatch *whole_ = nullptr;
    rlim_t mostHeld_ = 0; // save files the process may hold before the batch commits
    int groups_ = 0;
    QMutex mutex_;
    std::vector<Pending> pending_;
    QList<Failure> failures_;                   // of commits made early
    std::set<std::pair<dev_t, ino_t>> cleaned_; // the folders whose leftovers are removed
};
