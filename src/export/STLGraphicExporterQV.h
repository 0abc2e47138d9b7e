#pragma once

#include "export/PictureListExporterQV.h"

// "STL Graphic": an STL script for titles already rendered as pictures. "$"
// lines give the tape-offset flag and the DVD palette (colour indices and
// contrasts) of the document style; each timed title is one line
// "in , out , <<graphic>>picture".
class STLGraphicExporterQV : public PictureListExporterQV {
protected:
    QByteArray ExportEvent() override;
    FileRef GetDefaultPathEvent() const override;
    QString GetDefaultNameEvent() const override;
    std::optional<Dictionary> GetDefaultDictEvent() const override;
    QString GetLabelEvent() const override;
};
