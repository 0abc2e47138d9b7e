#pragma once

// A window that relabels itself from the language table: the export,
// converter and tool windows. A language switch reaches every open one.
class LanguageTarget {
public:
    virtual ~LanguageTarget() = default;
    virtual void SetLanguage() = 0;
};
