#pragma once

#include <csignal>

#include <sys/resource.h>

// A full disk without root: while it lives, no file of the test's process
// may grow past the limit (ulimit -f), and a write past it comes back cut
// short or failing with EFBIG, as the program gets it, instead of the
// signal for it ending the test. Keep it around the one call that saves:
// every file the process writes meanwhile is held to it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};
