#pragma once

#include "platform/Progress.h"

#include <QMutex>
#include <QObject>
#include <QString>

// Progress as a signal, emitted in the thread the object lives in (the GUI
// thread). Reports from worker threads that come faster than that thread
// takes them are folded: it gets the latest, never a queue of old ones
// that would hold a bar and its labels behind the work.
class SignalProgress : public QObject, public Progress {
    Q_OBJECT
public:
    using QObject::QObject;
    void report(int value, int maximum, const QString &text) override;

signals:
    void reported(int value, int maximum, const QString &text);

private:
    void deliver();

    QMutex mutex_;
    bool pending_ = false;
    int value_ = 0;
    int maximum_ = 0;
    QString text_;
};
