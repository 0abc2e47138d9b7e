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

void Labels::consolelog(const QString &)
{
}
