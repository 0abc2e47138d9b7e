#pragma once

#include "export/TitleExporterQV.h"

// "Avid DS": a DS subtitle file. A header of "<keyword> value" lines carries
// the document style; the titles' in and out points and plain text lines
// stand between "<begin subtitles>" and "<end subtitles>". Lines always end
// in CR LF; times are written as the titles hold them.
class AvidDSExporterQV : public TitleExporterQV {
public:
    AvidDSExporterQV();

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
};
