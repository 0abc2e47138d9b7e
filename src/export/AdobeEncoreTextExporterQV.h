#pragma once

#include "export/TitleExporterQV.h"

// "Adobe Encore Text": per timed title a line of its number, in and out
// timecode (offset applied) and first text line, then its further text
// lines as they stand. Lines always end with CR LF.
class AdobeEncoreTextExporterQV : public TitleExporterQV {
protected:
    QByteArray ExportEvent() override;
    QString GetDefaultNameEvent() const override;
    std::optional<Dictionary> GetDefaultDictEvent() const override;
    QString GetLabelEvent() const override;
};
