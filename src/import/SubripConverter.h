#pragma once

#include "import/cTitlelistConverter.h"

#include <optional>

// SubRip (.srt): numbered entries of a timing line in milliseconds and text
// lines, separated by empty lines (any number of them). Tags other than the
// title list's <i>, <b> and <u> are dropped; the italic, bold and underline
// override codes ("{\i1}") become those tags, as a script's do, and other
// override blocks go. Blocks that are no entry are skipped and reported, and
// a file without any entry is refused.
class SubripConverter : public cTitlelistConverter {
public:
    SubripConverter();

    // One SubRip time (HH:MM:SS,mmm) as timecode text at the import rate:
    // whole seconds through tc, milliseconds at framerate to the nearest
    // frame; none for a time past the day (ConverterTime::fromClock). Each
    // field's leading number counts: the reader itself reads an entry's
    // times only in the shape of a time of day (ClockTime::read).
    std::optional<QString> ConvertTC(QStringView time);

protected:
    void DoConvert(const QString &text) override;
};
