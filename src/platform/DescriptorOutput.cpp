/*
 * Gathers small writes in a buffer and passes them to the descriptor, keeping its own account of
 * position and size. The buffer's first byte belongs at bufferAt_, which therefore has to advance
 * whenever bytes reach the system. The first failure is kept in failure_, and flushing, seeking
 * and writing all check it before doing anything else.
 */
#include "platform/DescriptorOutput.h"

#include "platform/Files.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {

// Enough that a writer's rows and numbers reach the system in few calls;
// larger writes go through at once.
constexpr qsizetype bufferSize = 1 << 16;

} // namespace

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd)
{
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool DescriptorOutput::flush()
{
    // This check has to precede the one for an empty buffer: a failure clears the buffer, which
    // would otherwise pass for success.
    if (failure_ != 0)
        return false;
    if (buffer_.isEmpty())
        return true;
    if (!writeThrough(buffer_.constData(), buffer_.size()))
        return false;
    bufferAt_ += buffer_.size();
    buffer_.resize(0);
    return true;
}

bool DescriptorOutput::seek(qint64 position)
{
    // Buffered bytes belong at the old position, so they must go out before the descriptor moves.
    if (!flush())
        return false;
    if (::lseek(fd_, off_t(position), SEEK_SET) < 0)
        return fail(errno);
    // After 100 bytes and a seek back to 8, size() still reports 100.
    size_ = std::max(size_, bufferAt_);
    bufferAt_ = position;
    return QIODevice::seek(position);
}

qint64 DescriptorOutput::size() const
{
    return std::max(size_, bufferAt_ + buffer_.size());
}

void DescriptorOutput::close()
{
    flush();
    QIODevice::close();
}

qint64 DescriptorOutput::readData(char *, qint64)
{
    return -1;
}

qint64 DescriptorOutput::writeData(const char *data, qint64 size)
{
    if (failure_ != 0)
        return -1;
    // With 60000 bytes held, 6000 more would pass 65536, so the buffer goes out first and the 6000
    // are then held. A block of 70000 is written directly, after the flush, which keeps the bytes
    // in order.
    if (buffer_.size() + size > bufferSize) {
        if (!flush())
            return -1;
        if (size >= bufferSize) {
            if (!writeThrough(data, size))
                return -1;
            bufferAt_ += size;
            return size;
        }
    }
    if (buffer_.capacity() < bufferSize)
        buffer_.reserve(bufferSize);
    buffer_.append(data, qsizetype(size));
    return size;
}

// Writes all of data at the descriptor's position, or fails the device.
bool DescriptorOutput::writeThrough(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size_t(size));
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return fail(errno);
        // Nothing taken and no reason given: the file cannot grow.
        if (written == 0)
            return fail(EIO);
        data += written;
        size -= written;
    }
    return true;
}

bool DescriptorOutput::fail(int code)
{
    failure_ = code;
    buffer_.clear();
    setErrorString(Files::systemReason(code));
    return false;
}
