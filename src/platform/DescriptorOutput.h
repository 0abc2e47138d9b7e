#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// A file open for writing, by its descriptor, as a save's writer sees it.
// Every byte is counted through to the system: a write(2) cut short is
// retried for the rest, and one that cannot go on (a full disk, a file-size
// limit, a failing disk) fails the device with the system's reason
// (failure()). From then on every write and seek is refused (-1, false), so
// that a writer that checks its writes stops at the first one lost, and one
// that does not cannot make the file look whole. Small writes gather in a
// buffer of the device's own, written out when it fills, on a seek, by
// flush() and by close(); what is still in it when the device goes is
// dropped. The descriptor stays open: it is not owned.
class DescriptorOutput : public QIODevice {
public:
    // Opened for writing at the descriptor's start.
    explicit DescriptorOutput(int fd);

    // Writes out what the buffer holds; false when the device has failed.
    bool flush();
    // The system's error code of the write that failed; 0 while none has.
    int failure() const { return failure_; }

    bool isSequential() const override { return false; }
    bool seek(qint64 position) override;
    qint64 size() const override;
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeThrough(const char *data, qint64 size);
    bool fail(int code);

    int fd_;
    QByteArray buffer_;
    qint64 bufferAt_ = 0; // where the buffer's first byte goes in the file
    qint64 size_ = 0;     // the furthest a write reached before the last seek
    int failure_ = 0;
};
