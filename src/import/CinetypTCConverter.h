#pragma once

#include "import/cTitlelistConverter.h"

#include <optional>

// Cinetyp timecode list: blocks of a line "HH.MM.SS.FF - HH.MM.SS.FF", a
// line with the title number, one blank and the first text line, and
// further text lines.
class CinetypTCConverter : public cTitlelistConverter {
public:
    CinetypTCConverter();

    // A timecode of the list as timecode text through tc: its fields
    // between ".", ";" (which the list writes before the frames at 29.97
    // drop frame) or ":", a "." after the frames or not, read by the one
    // rule of labels (ConverterTime::labelOf); "" stays "". None for a
    // timecode that is no label or past the day. Without tc the digits.
    std::optional<QString> convertTC(const QString &timecode) const;

protected:
    void DoConvert(const QString &text) override;
};
