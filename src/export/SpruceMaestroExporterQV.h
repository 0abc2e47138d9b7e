#pragma once

#include "export/TitleExporterQV.h"

// "Spruce Maestro": one record per timed title of in and out timecode
// (offset applied) and the text, its lines joined by "|" and its faces
// marked by caret codes.
class SpruceMaestroExporterQV : public TitleExporterQV {
public:
    SpruceMaestroExporterQV();

protected:
    QByteArray ExportEvent() override;

private:
    // The caret codes of the faces the title has and the document lacks.
    QString stylePrefix(const OneTitle &title) const;
};
