#pragma once

#include "export/TextExporterQV.h"

// "Text without comments": only what the titles show, each title's text
// without its commands, comments and inline tags, one empty line between
// titles. Its name and options are those of "Text".
class TextSimpleExporterQV : public TextExporterQV {
public:
    TextSimpleExporterQV();

protected:
    QByteArray ExportEvent() override;
};
