#pragma once

#include "export/PictureListExporterQV.h"

// "FAB": a picture list without header, one line per timed title: picture
// file, in, out and the picture area (0, 0 and the frame size), separated
// by single spaces.
class FABExporterQV : public PictureListExporterQV {
protected:
    QByteArray ExportEvent() override;
    std::optional<Dictionary> GetDefaultDictEvent() const override;
    QString GetDefaultNameEvent() const override;
    QString GetLabelEvent() const override;
};
