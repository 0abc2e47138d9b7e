#pragma once

#include "platform/FileRef.h"
#include "platform/Files.h"
#include "platform/PendingFile.h"

#include <QString>

#include <functional>
#include <utility>

class QIODevice;

// The file a save writes whole before it replaces its target. It lies beside
// the target, hidden, under a name that says what it is
// (".NAME.corantine-save-XXXXXX"; a NAME too long for that is cut and
// followed by a short hash of the whole), so that a save killed before its
// rename leaves nothing a user would not recognise, and the next save of NAME
// removes what such saves left. Until the file replaces its target or is
// removed, it is held open and locked (PendingFile): what a save that still
// runs, or a batch that has not committed, holds is never taken for a
// leftover. Only a regular file of the user's whose name has that exact form
// is ever removed.
class SaveTemporary {
public:
    // Which leftovers the save removes before it makes its file: those of its
    // own target, or none (a batch removes a folder's once, leftovers()).
    enum class Cleaning { Target, None };

    // Refuses what Files::save refuses; otherwise makes the file beside the
    // file the save replaces (a link followed to its target) and fills it
    // with writer, with the permissions of the file it replaces. Nothing
    // stays when the writer throws.
    SaveTemporary(const FileRef &file, const std::function<bool(QIODevice &)> &writer,
                  Cleaning cleaning = Cleaning::Target);

    // Whether the file is filled, or why not.
    const Files::SaveResult &result() const { return result_; }
    // Whether the file could not be made for want of a descriptor (the
    // process's or the system's): closing others may make room for it.
    bool outOfDescriptors() const { return outOfDescriptors_; }

    // Puts the file on disk and renames it over its target: the outcome of
    // the whole save. The file is gone afterwards either way. Once the file
    // was kept (keep()), there is nothing left here to replace the target
    // with: std::logic_error.
    Files::SaveResult replace();

    // The filled file, still open and locked, for the caller to rename over
    // target(); removed if it lets the file go without. Only a filled file
    // can be kept, and only once: std::logic_error otherwise.
    PendingFile keep();
    const QString &target() const { return target_; }

    // Removes from folder what killed saves left there: of every file, or
    // only of the file named name.
    static void removeLeftovers(const QString &folder, const QString &name = {});
    // The file the save of path replaces: a link is followed to the item it
    // names, which need not exist yet.
    static QString resolvedTarget(const QString &path);

private:
    Files::SaveResult result_;
    QString target_;
    PendingFile file_;
    bool kept_ = false;
    bool outOfDescriptors_ = false;
};
