#pragma once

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
