#pragma once

#include "platform/Labels.h"

#include <QHash>
#include <QString>

// Loads a language table of the given texts (keys matched exactly).
inline void useLanguage(const QHash<QString, QString> &texts)
{
    Labels::setLookup([texts](const QString &key) -> std::optional<QString> {
        const auto found = texts.constFind(key);
        return found == texts.constEnd() ? std::nullopt : std::optional<QString>(*found);
    });
}
