#pragma once

#include "export/TitleExporterQV.h"

// "Quicktime Text": a QuickTime text descriptor file. A header of "{...}"
// descriptors from the document style, then per title its justification,
// faces and colour where they change, "[in]", its text lines, "[out]" and a
// line that returns to the document's faces and colour. Lines end in CR.
class QuicktimeTextExporterQV : public TitleExporterQV {
public:
    QuicktimeTextExporterQV();

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
};
