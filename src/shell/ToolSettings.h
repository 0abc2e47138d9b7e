#pragma once

#include "platform/Value.h"
#include "shell/Installed.h"

#include <optional>

// Each tool window's settings, kept from one opening to the next and in the
// preferences file; none until the window first closes.
class ToolSettings : public Installed<ToolSettings> {
public:
    std::optional<Dictionary> exporterdict;
    std::optional<Dictionary> importerdict;
    std::optional<Dictionary> styledict;
    std::optional<Dictionary> spottingdict;
    std::optional<Dictionary> aviddict;
    std::optional<Dictionary> preflightdict;
    std::optional<Dictionary> dcphelperdict;
};
