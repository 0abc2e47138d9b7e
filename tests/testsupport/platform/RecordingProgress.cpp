/*
 * Guards the list with one mutex, so one thread can report while another takes a copy.
 */
#include "platform/RecordingProgress.h"

#include <QMutexLocker>

void RecordingProgress::report(int value, int maximum, const QString &text)
{
    const QMutexLocker lock(&mutex_);
    reports_.append({value, maximum, text});
}

QList<RecordingProgress::Report> RecordingProgress::reports() const
{
    const QMutexLocker lock(&mutex_);
    return reports_;
}
