#pragma once

#include "export/TitleExporterQV.h"

// "EDL CMX3600" and "EDL Premiere": one cut event in the CMX 3600 layout per
// timed title, whose clip is the title's picture file, so that an editor lays
// the rendered pictures on its timeline at the titles' times. The variants
// differ only in each event's last comment line.
class EDLExporterQV : public TitleExporterQV {
public:
    // isastillfilename selects the Premiere variant.
    explicit EDLExporterQV(bool isastillfilename);

    const bool isastillfilename;

protected:
    QByteArray ExportEvent() override;
    QString GetDefaultNameEvent() const override;
    QString GetLabelEvent() const override;
};
