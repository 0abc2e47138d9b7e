#pragma once

#include "export/ExportApplicationFacts.h"
#include "shell/Installed.h"

// What the export window reads of the application for its runs.
class ExportWindowHost : public Installed<ExportWindowHost> {
public:
    virtual ~ExportWindowHost() = default;

    virtual ExportApplicationFacts exportApplicationFacts() const = 0;
};
