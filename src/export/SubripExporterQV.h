#pragma once

#include "export/TitleExporterQV.h"

// "Subrip": numbered entries of a timing line in milliseconds and the
// title's text lines with their face tags, separated by empty lines. Times
// come from the timecode digits (frames as parts of a timecode second), not
// from elapsed real time.
class SubripExporterQV : public TitleExporterQV {
protected:
    QByteArray ExportEvent() override;
    QString GetDefaultNameEvent() const override;
    std::optional<Dictionary> GetDefaultDictEvent() const override;
    QString GetLabelEvent() const override;
};
