/*
 * Owns an open file descriptor and the path of its file, which is removed on release unless
 * renameOver has moved it into place. The shared open_ counts the descriptors held.
 */
#include "platform/PendingFile.h"

#include <cstdio>
#include <utility>

#include <unistd.h>

std::atomic<int> PendingFile::open_{0};

PendingFile::PendingFile(int fd, QByteArray path) : fd_(fd), path_(std::move(path))
{
    if (fd_ >= 0)
        open_.fetch_add(1, std::memory_order_relaxed);
}

// The source is left with -1, so its release does nothing and open_ counts the descriptor once.
PendingFile::PendingFile(PendingFile &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, {}))
{
}

PendingFile &PendingFile::operator=(PendingFile &&other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

PendingFile::~PendingFile()
{
    release();
}

void PendingFile::release()
{
    if (fd_ < 0)
        return;
    // Removed while still locked: no other save can have taken its name.
    if (!path_.isEmpty())
        ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
    open_.fetch_sub(1, std::memory_order_relaxed);
}

bool PendingFile::renameOver(const QByteArray &target)
{
    if (std::rename(path_.constData(), target.constData()) != 0)
        return false;
    // With no path left, release closes the descriptor but unlinks nothing.
    path_.clear();
    return true;
}
