#pragma once

#include "export/TitleExporterQV.h"

#include <optional>

namespace ClockTime {
struct Reading;
}

// "TMPGEnc DVD Author 3" lists, read only: after the "[ItemData]" marker one
// comma-separated record per item (number, -, start, end, -, text), times as
// HH:MM:SS,mmm in quotation marks. Not offered for export: its only row is
// the import row in ReadingExporters.cpp.
class TMPGEncDVDAuthorExporterQV : public TitleExporterQV {
public:
    // A time field as a timecode text at the import rate: the clock time of
    // the frame shown then, HH:MM:SS and "," with its milliseconds (or none:
    // on the second), read as every reader of clock times reads its shape;
    // none for a time of another shape or at or past the end of the day.
    std::optional<QString> ConvertTC(const QString &text) const;
    // The fields of one record. Quotation marks switch comma separation off
    // and on and are never part of a field.
    static QStringList ParseCVSLine(const QString &line);

protected:
    void ImportEvent(const QString &text) override;

private:
    // A time field read as ConvertTC reads it; none for a time of another
    // shape or at or past the end of the day.
    std::optional<QString> TimecodeOf(const std::optional<ClockTime::Reading> &time) const;
};
