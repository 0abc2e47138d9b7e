#pragma once

#include "import/cTitlelistConverter.h"

// TimeCode list: blocks separated by an empty line; a block's first line
// holds in and out, the others its text. A "#" ends the list.
class TimeCodeConverter : public cTitlelistConverter {
public:
    TimeCodeConverter();

protected:
    void DoConvert(const QString &text) override;
};
