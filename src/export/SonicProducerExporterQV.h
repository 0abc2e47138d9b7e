#pragma once

#include "export/TitleExporterQV.h"

// "Sonic Producer": per timed title a tab-separated line of its four-digit
// number, in and out timecode (offset applied) and first text line; each
// further text line follows behind three tabs.
class SonicProducerExporterQV : public TitleExporterQV {
protected:
    QByteArray ExportEvent() override;
    QString GetDefaultNameEvent() const override;
    std::optional<Dictionary> GetDefaultDictEvent() const override;
    QString GetLabelEvent() const override;
};
