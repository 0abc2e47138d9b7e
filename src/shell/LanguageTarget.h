#pragma once

#include "platform/Labels.h"

#include <QString>

#include <functional>
#include <initializer_list>

// A window that relabels itself from the language table: the export,
// converter and tool windows. A language switch reaches every open one.
class LanguageTarget {
public:
    virtual ~LanguageTarget() = default;
    virtual void SetLanguage() = 0;

protected:
    // A language-table key and what its text is set on.
    struct Relabel {
        const char *key;
        std::function<void(const QString &)> set;
    };
    // Sets each text the table holds; a missing key leaves its text as it is.
    static void relabel(std::initializer_list<Relabel> targets)
    {
        for (const Relabel &target : targets) {
            if (const std::optional<QString> text = Labels::find(QString::fromLatin1(target.key)))
                target.set(*text);
        }
    }
};
