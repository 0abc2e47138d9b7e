#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <set>

#include <dirent.h>
#include <sys/resource.h>

#include <cstdlib>

// While it lives the process may open only `spare` descriptors more than it
// holds now: the limit is set where exactly that many numbers below it are
// free (a descriptor numbered above it, handed down by a parent, takes none
// of them). The limit it had comes back when it goes, also when the test
// fails on the way.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t spare)
    {
        getrlimit(RLIMIT_NOFILE, &previous_);
        std::set<rlim_t> open;
        if (DIR *dir = opendir("/proc/self/fd")) {
            const int listing = dirfd(dir);
            while (const dirent *entry = readdir(dir)) {
                if (entry->d_name[0] == '.')
                    continue;
                const rlim_t number = std::strtoull(entry->d_name, nullptr, 10);
                if (number != rlim_t(listing))
                    open.insert(number);
            }
            closedir(dir);
        }
        rlim_t limit = 0;
        for (rlim_t free = 0;; ++limit) {
            if (open.count(limit))
                continue;
            if (free == spare)
                break;
            ++free;
        }
        rlimit few = previous_;
        few.rlim_cur = limit;
        set_ = setrlimit(RLIMIT_NOFILE, &few) == 0;
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &previous_); }
    DescriptorLimit(const DescriptorLimit &) = delete;
    DescriptorLimit &operator=(const DescriptorLimit &) = delete;

    // Whether the lower limit holds.
    bool set() const { return set_; }

private:
    rlimit previous_{};
    bool set_ = false;
};

// While it lives, a sanitized program the test starts under a descriptor
// limit skips UBSan's check of objects' dynamic types: the runtime reads an
// object's type through a pipe of its own, and with no descriptor free it
// would report every object it checks. Every other check stays; a build
// without sanitizers reads none of this.
class LimitedChildSanitizer {
public:
    LimitedChildSanitizer() : previous_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        const QByteArray suppressions = "suppressions=" CORANTINE_FIXTURES "/ubsan-limited-descriptors.supp";
        qputenv(name, previous_.isEmpty() ? suppressions : previous_ + ':' + suppressions);
    }
    ~LimitedChildSanitizer()
    {
        if (had_)
            qputenv(name, previous_);
        else
            qunsetenv(name);
    }
    LimitedChildSanitizer(const LimitedChildSanitizer &) = delete;
    LimitedChildSanitizer &operator=(const LimitedChildSanitizer &) = delete;

private:
    static constexpr const char *name = "UBSAN_OPTIONS";
    QByteArray previous_;
    bool had_;
};
