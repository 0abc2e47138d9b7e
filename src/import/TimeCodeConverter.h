#pragma once

#include "import/cTitlelistConverter.h"

// TimeCode list: blocks separated by an empty line; a block's first line
// holds in and out, the others its text. A "#" ends the list. A block whose
// first line holds no two timecodes is skipped and reported; a file without
// any timecode line is refused.
class TimeCodeConverter : public cTitlelistConverter {
public:
    TimeCodeConverter();

protected:
    void DoConvert(const QString &text) override;
};
