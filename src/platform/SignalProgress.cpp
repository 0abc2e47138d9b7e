/*
 * Folds progress reports: report() stores the latest values under the mutex and queues deliver()
 * only when none is pending.
 */
#include "platform/SignalProgress.h"

#include <QMetaObject>

void SignalProgress::report(int value, int maximum, const QString &text)
{
    {
        QMutexLocker lock(&mutex_);
        value_ = value;
        maximum_ = maximum;
        text_ = text;
        if (pending_)
            return;
        pending_ = true;
    }
    QMetaObject::invokeMethod(this, &SignalProgress::deliver, Qt::QueuedConnection);
}

void SignalProgress::deliver()
{
    int value = 0;
    int maximum = 0;
    QString text;
    {
        QMutexLocker lock(&mutex_);
        // Cleared under the same lock as the copy, so a report arriving later queues a new
        // delivery.
        pending_ = false;
        value = value_;
        maximum = maximum_;
        text = text_;
    }
    emit reported(value, maximum, text);
}
