#pragma once

#include "export/TitleExporterQV.h"

// "SAMI": a SAMI caption file. The head names the movie and its length and
// holds one CSS paragraph style made from the document's style; each timed
// title is a SYNC at its in point in milliseconds holding its text, and an
// empty SYNC at its out point clears it (and starts the next title when
// that one begins there). Lines end in CR LF.
class SAMIExporter : public TitleExporterQV {
protected:
    QByteArray ExportEvent() override;
    QString GetDefaultNameEvent() const override;
    FileRef GetDefaultPathEvent() const override;
    QString GetLabelEvent() const override;
};
