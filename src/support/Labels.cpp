/*
 * Answers label requests through one replaceable lookup function guarded by a mutex; both text
 * getters go through find and differ in their fallback.
 */
#include "support/Labels.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex lookupLock;
Labels::Lookup currentLookup;
} // namespace

void Labels::setLookup(Lookup lookup)
{
    const QMutexLocker locker(&lookupLock);
    currentLookup = std::move(lookup);
}

std::optional<QString> Labels::find(const QString &key)
{
    // Copied under the lock but called outside it, so a slow lookup, or one that calls Labels
    // again, does not hold the mutex.
    Lookup lookup;
    {
        const QMutexLocker locker(&lookupLock);
        lookup = currentLookup;
    }
    if (!lookup)
        return std::nullopt;
    return lookup(key);
}

bool Labels::loaded()
{
    const QMutexLocker locker(&lookupLock);
    return bool(currentLookup);
}

QString Labels::GetLabel(const QString &key)
{
    return find(key).value_or(QString());
}

QString Labels::text(const char *key, const char *english)
{
    return find(QString::fromLatin1(key)).value_or(QString::fromUtf8(english));
}

void Labels::consolelog(const QString &)
{
}
