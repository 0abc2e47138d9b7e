#pragma once

#include "import/cTitlelistConverter.h"

// Sub Station Alpha (.ssa): the Dialogue lines of the [Events] section,
// their columns named by the section's Format line.
class SubstationAlphaConverter : public cTitlelistConverter {
public:
    SubstationAlphaConverter();

    // One script time (H:MM:SS.hh) as timecode text at the import rate:
    // whole seconds through tc, hundredths at framerate, frames truncated.
    QString ConvertTC(const QString &time);

protected:
    void DoConvert(const QString &text) override;
};
