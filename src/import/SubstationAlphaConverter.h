#pragma once

#include "import/cTitlelistConverter.h"

// Sub Station Alpha (.ssa, and .ass of version 4+): the Dialogue lines of
// the [Events] section, their columns named by the section's Format line.
// The text's line breaks and its italic, bold and underline codes become the
// title list's lines and tags; other override blocks are dropped.
class SubstationAlphaConverter : public cTitlelistConverter {
public:
    SubstationAlphaConverter();

    // One script time (H:MM:SS.hh) as timecode text at the import rate:
    // whole seconds through tc, hundredths at framerate to the nearest frame.
    QString ConvertTC(const QString &time);

protected:
    void DoConvert(const QString &text) override;
};
