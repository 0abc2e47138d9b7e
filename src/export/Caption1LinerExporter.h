#pragma once

#include "export/TitleExporterQV.h"

// "Caption Oneliner" lists, read only: one caption per line, its start
// timecode in columns 1 to 11 and its text from column 13 ("//" breaks the
// line). A caption lasts until the split distance before the next line's
// time; a line without text only ends the caption before it. Not offered
// for export: its only row is the import row in ReadingExporters.cpp.
class Caption1LinerExporter : public TitleExporterQV {
protected:
    void ImportEvent(const QString &text) override;
};
