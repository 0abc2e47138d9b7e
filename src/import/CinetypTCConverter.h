#pragma once

#include "import/cTitlelistConverter.h"

// Cinetyp timecode list: blocks of a line "HH.MM.SS.FF - HH.MM.SS.FF", a
// line with the title number, one blank and the first text line, and
// further text lines.
class CinetypTCConverter : public cTitlelistConverter {
public:
    CinetypTCConverter();

    // A dotted timecode of the list as timecode text through tc (the dots
    // removed, the digits read as HHMMSSFF); without tc the digits themselves.
    QString convertTC(const QString &timecode) const;

protected:
    void DoConvert(const QString &text) override;
};
