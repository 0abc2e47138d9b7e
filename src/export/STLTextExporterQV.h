#pragma once

#include "export/TitleExporterQV.h"

// "STL Text": an STL script whose titles the authoring system renders
// itself. "$" lines give the document style and its DVD palette; each title
// is one line "in , out , text" with " | " for line breaks and toggle codes
// (^B, ^I, ^U) for faces. A title whose alignment or vertical position
// differs from the one in force gets "$" lines before it, which stay in force.
class STLTextExporterQV : public TitleExporterQV {
public:
    STLTextExporterQV();

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
};
