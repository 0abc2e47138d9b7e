#pragma once

#include "export/TitleExporterQV.h"

// "Substation Alpha": a version 4 script with a fixed header and one fixed
// style, and a Dialogue line per timed title holding its times in
// hundredths and its plain text on one line. The document's style does not
// reach the file.
class SubstationAlphaExporterQV : public TitleExporterQV {
protected:
    QByteArray ExportEvent() override;
    QString GetDefaultNameEvent() const override;
    QString GetLabelEvent() const override;
};
