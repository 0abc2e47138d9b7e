#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The core's view of the application's language table. The application
// shell installs a lookup whenever it loads a table; until then, and after
// setLookup({}), no table is loaded. Safe to use from any thread.
class Labels {
public:
    // The text stored under key, or nothing when no table is loaded or the
    // key does not hold a text.
    using Lookup = std::function<std::optional<QString>(const QString &key)>;

    static void setLookup(Lookup lookup);
    static std::optional<QString> find(const QString &key);
    // Whether a table is loaded.
    static bool loaded();

    // The text under key; "" when there is none.
    static QString GetLabel(const QString &key);
    // The text under key; the English text given when there is none.
    static QString text(const char *key, const char *english);
    // The same text as a message, its lines ending in LF (the table's end in
    // CR), with ^1, ^2 … replaced by values in one pass, so that a value
    // holding "^2" stays as it is.
    static QString text(const char *key, const char *english, const QStringList &values);

    // The trace sink: traces are discarded.
    static void consolelog(const QString &text);
};
