#pragma once

#include "platform/Progress.h"

#include <QObject>

// Progress as a signal. Connected to a receiver in the GUI thread, a report
// from a worker thread arrives there queued.
class SignalProgress : public QObject, public Progress {
    Q_OBJECT
public:
    using QObject::QObject;
    void report(int value, int maximum, const QString &text) override;

signals:
    void reported(int value, int maximum, const QString &text);
};
