#pragma once

#include "import/cTitlelistConverter.h"

// SubRip (.srt): numbered entries of a timing line in milliseconds and text
// lines, separated by an empty line.
class SubripConverter : public cTitlelistConverter {
public:
    SubripConverter();

    // One SubRip time (HH:MM:SS,mmm) as timecode text at the import rate:
    // whole seconds through tc, milliseconds at framerate, frames truncated.
    QString ConvertTC(const QString &time);

protected:
    void DoConvert(const QString &text) override;
};
