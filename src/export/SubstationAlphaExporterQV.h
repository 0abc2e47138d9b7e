#pragma once

#include "export/TitleExporterQV.h"

// "Substation Alpha": a version 4 script with a fixed header and one fixed
// style, and a Dialogue line per timed title holding its times in
// hundredths and its text on one line, lines broken by "\N", italics (of its
// tags and its style) in "{\i1}...{\i0}". The document's style reaches the
// file only so.
class SubstationAlphaExporterQV : public TitleExporterQV {
protected:
    QByteArray ExportEvent() override;
    QString GetDefaultNameEvent() const override;
    QString GetLabelEvent() const override;
};
