#pragma once

#include "shell/Installed.h"
#include "support/LocalizationDictClass.h"

#include <optional>

// The interface language's table, which windows relabel themselves from;
// none until the application loads one.
class LanguageTable : public Installed<LanguageTable> {
public:
    std::optional<LocalizationDictClass> languagedict;
};
