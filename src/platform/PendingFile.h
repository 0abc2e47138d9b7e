#pragma once

#include <QByteArray>

#include <atomic>

// A file a save made beside its target and holds until the file replaces
// the target: its path and its descriptor, open and locked for as long as
// the object lives, so that no save (of this process or another, by any
// spelling of the folder) takes it for a leftover. When the object goes, the
// file is closed, which drops the lock, and removed unless it replaced its
// target, so a writer that throws leaves nothing.
class PendingFile {
public:
    PendingFile() = default;
    // Takes over fd, open and locked, of the file at path.
    PendingFile(int fd, QByteArray path);
    PendingFile(PendingFile &&other) noexcept;
    PendingFile &operator=(PendingFile &&other) noexcept;
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    ~PendingFile();

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Renames the file over target, keeping it open; false with errno set
    // when the system refuses.
    bool renameOver(const QByteArray &target);

    // How many such files the process holds open.
    static int openCount() { return open_.load(std::memory_order_relaxed); }

private:
    void release();

    int fd_ = -1;
    QByteArray path_; // empty once the file replaced its target
    static std::atomic<int> open_;
};
