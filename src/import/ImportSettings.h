#pragma once

#include "platform/Value.h"

#include <QString>

#include <optional>

// The converter's stored settings, the dictionary kept under "importtool".
// A missing key, or one of another type, leaves that setting unset.
struct ImportSettings {
    std::optional<qint32> top;
    std::optional<qint32> left;
    std::optional<QString> listformat;
    std::optional<QString> textencoding; // an empty text counts as unset
    std::optional<QString> framerate;    // an empty text counts as unset
    std::optional<QString> usestyleof;
    std::optional<QString> importpath;

    static ImportSettings read(const Dictionary &dictionary);
    // A new dictionary with "top", "left", "listformat", "textencoding",
    // "framerate", "usestyleof" and "importpath", in that order (unset: 0 or "").
    Dictionary write() const;
};
