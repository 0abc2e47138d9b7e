#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe in a scratch folder that tells whether anything opened it for
// reading. A reader blocked in open() is let go at once (it reads an empty
// file), so code that wrongly opens the pipe fails its test instead of
// hanging it.
class ScratchFifo {
public:
    explicit ScratchFifo(const QString &path) : path_(path)
    {
        made_ = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (made_)
            watcher_ = std::thread([this] { watch(); });
    }
    ~ScratchFifo()
    {
        stop_ = true;
        if (watcher_.joinable())
            watcher_.join();
    }
    ScratchFifo(const ScratchFifo &) = delete;
    ScratchFifo &operator=(const ScratchFifo &) = delete;

    bool made() const { return made_; }
    QString path() const { return path_; }
    // Whether a reader opened the pipe since it was made.
    bool opened() const { return opened_; }

private:
    void watch()
    {
        const QByteArray name = QFile::encodeName(path_);
        while (!stop_) {
            // Succeeds only while a reader has the pipe open.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    QString path_;
    bool made_ = false;
    std::atomic<bool> opened_{false};
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};
