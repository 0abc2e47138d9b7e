#pragma once

#include "export/PictureListExporterQV.h"

// "Sonic Scenarist": a Scenarist subtitle script (.sst). A fixed header
// gives the subpicture area, the four DVD colours' palette entries and
// contrasts and the pictures' folder; then one line per timed title:
// number, in, out and picture file, separated by tabs.
class SonicScenaristExporterQV : public PictureListExporterQV {
protected:
    QByteArray ExportEvent() override;
    std::optional<Dictionary> GetDefaultDictEvent() const override;
    QString GetDefaultNameEvent() const override;
    QString GetLabelEvent() const override;
    FileRef GetDefaultPathEvent() const override;
};
