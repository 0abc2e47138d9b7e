#pragma once

#include "import/cTitlelistConverter.h"

#include <optional>

// Sub Station Alpha (.ssa, and .ass of version 4+): the Dialogue lines of
// the [Events] section, their columns named by the section's Format line.
// The text's line breaks become the title list's lines; a title starts from
// the italic, bold and underline of its style (the [V4 Styles] or
// [V4+ Styles] section), its override codes switch them, and they become the
// title list's tags, balanced on each line; other override blocks are
// dropped.
class SubstationAlphaConverter : public cTitlelistConverter {
public:
    SubstationAlphaConverter();

    // One script time (H:MM:SS.hh) as timecode text at the import rate:
    // whole seconds through tc, hundredths at framerate to the nearest
    // frame; none for a time not of that shape or past the day
    // (ConverterTime::fromClock).
    std::optional<QString> ConvertTC(const QString &time);

protected:
    void DoConvert(const QString &text) override;
};
