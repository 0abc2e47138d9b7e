/*
 * Stores progress reports in call order, for tests to compare by value.
 */
#pragma once

#include "platform/Progress.h"

#include <QList>
#include <QMutex>

// Progress for tests: keeps every report.
class RecordingProgress : public Progress {
public:
    struct Report {
        int value;
        int maximum;
        QString text;
        bool operator==(const Report &) const = default;
    };

    void report(int value, int maximum, const QString &text) override;
    QList<Report> reports() const;

private:
    // Mutable so that the const reports() can lock it.
    mutable QMutex mutex_;
    QList<Report> reports_;
};
