#pragma once

#include "export/PictureListExporterQV.h"

// "Adobe Encore Image": a picture script with two header lines (display
// area, pictures' folder), then one line per timed title: number, in, out
// and picture file, separated by single spaces.
class AdobeEncoreImageExporterQV : public PictureListExporterQV {
protected:
    QByteArray ExportEvent() override;
    std::optional<Dictionary> GetDefaultDictEvent() const override;
    QString GetDefaultNameEvent() const override;
    QString GetLabelEvent() const override;
};
