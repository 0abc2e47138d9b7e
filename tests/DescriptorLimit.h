#pragma once

#include <QDir>

#include <sys/resource.h>

// While it lives the process may open only `spare` descriptors more than it
// holds now; the limit it had comes back when it goes, also when the test
// fails on the way.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t spare)
    {
        getrlimit(RLIMIT_NOFILE, &previous_);
        const auto open = rlim_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
        rlimit few = previous_;
        few.rlim_cur = open + spare;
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
