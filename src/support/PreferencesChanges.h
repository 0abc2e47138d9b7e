#pragma once

#include "platform/Value.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// The settings a running instance began with, so that what it writes at its
// quit over a file another instance may have written since carries only the
// settings this one changed: a setting it left as it found it keeps the
// file's value.
class PreferencesChanges {
public:
    // The settings as this instance would write them just after it read the
    // file (or took the defaults).
    void begin(const Dictionary &settings);
    // What to write when this instance holds NOW and the file holds
    // ONFILE (none when it is missing or unreadable): NOW's settings that
    // differ from those begun with, the file's for the rest, and the file's
    // settings this instance does not hold.
    Dictionary merged(const Dictionary &now, const std::optional<Dictionary> &onFile) const;

private:
    // Each setting's value as the file writes it.
    QHash<QString, QByteArray> begun_;
};
