#pragma once

#include <QString>

// Where long work reports how far it is. Implementations accept reports from
// any thread.
class Progress {
public:
    virtual ~Progress() = default;
    // value of maximum steps done; text describes the state (may be empty).
    virtual void report(int value, int maximum, const QString &text) = 0;
};
