#pragma once

#include "platform/FileRef.h"
#include "platform/Files.h"

#include <QString>

#include <functional>

class QIODevice;

// The file a save writes whole before it replaces its target. It lies beside
// the target, hidden, under a name that says what it is
// (".NAME.corantine-save-XXXXXX"), so that a save killed before its rename
// leaves nothing a user would not recognise, and the next save of NAME
// removes what such saves left. While a save has the file open it holds a
// lock on it: what a save that still runs writes is never taken for a
// leftover. Only a regular file of the user's whose name has that exact form
// is ever removed.
class SaveTemporary {
public:
    // Which leftovers the save removes before it makes its file: those of its
    // own target, or none (a batch removes a folder's once, leftovers()).
    enum class Cleaning { Target, None };

    // Refuses what Files::save refuses; otherwise makes the file beside the
    // file the save replaces (a link followed to its target) and fills it
    // with writer, with the permissions of the file it replaces.
    SaveTemporary(const FileRef &file, const std::function<bool(QIODevice &)> &writer,
                  Cleaning cleaning = Cleaning::Target);
    SaveTemporary(const SaveTemporary &) = delete;
    SaveTemporary &operator=(const SaveTemporary &) = delete;
    // Removes the file unless it replaced its target or was kept.
    ~SaveTemporary();

    // Whether the file is filled, or why not.
    const Files::SaveResult &result() const { return result_; }

    // Puts the file on disk and renames it over its target: the outcome of
    // the whole save. The file is gone afterwards either way.
    Files::SaveResult replace();

    // The file, closed and left for the caller to rename over target() or
    // remove. Until then it is told from a leftover only within this process
    // (isKept), so a save elsewhere may take it for one.
    QString keep();
    const QString &target() const { return target_; }

    // Whether path is a kept file not yet renamed or removed; forget(path)
    // once it is.
    static bool isKept(const QString &path);
    static void forget(const QString &path);

    // Removes from folder what killed saves left there: of every file, or
    // only of the file named name.
    static void removeLeftovers(const QString &folder, const QString &name = {});
    // The file the save of path replaces: a link is followed to the item it
    // names, which need not exist yet.
    static QString resolvedTarget(const QString &path);

private:
    void discard();

    Files::SaveResult result_;
    QString target_;
    QString path_;
    int fd_ = -1;
};
