/*
 * Finds interface texts through one shared, replaceable function and falls back to an empty or
 * English text when it has none. The mutex guards only that function, not the calls to it.
 */
#include "platform/Labels.h"

#include "platform/Text.h"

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
        // Copied under the lock but called outside it: a lookup that itself used Labels would
        // otherwise deadlock, as QMutex is not recursive.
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

QString Labels::text(const char *key, const char *english, const QStringList &values)
{
    const QString pattern = Text::toLF(text(key, english));
    QString filled;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        // Only one digit counts: "^12" is value 1 followed by "2". With a single value, "^2" stays
        // as written.
        const qsizetype digit = at + 1 < pattern.size() ? pattern[at + 1].digitValue() : -1;
        if (pattern[at] == u'^' && digit >= 1 && digit <= values.size()) {
            filled += values[digit - 1];
            ++at;
        } else {
            filled += pattern[at];
        }
    }
    return filled;
}

void Labels::consolelog(const QString &)
{
}
