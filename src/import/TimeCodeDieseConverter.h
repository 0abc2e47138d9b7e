#pragma once

#include "import/cTitlelistConverter.h"

// TimeCode @ list: a marker line "@" starts each title, the line after it
// holds in and out (kept as written), then the text lines; "#" ends the list.
class TimeCodeDieseConverter : public cTitlelistConverter {
public:
    TimeCodeDieseConverter();

protected:
    void DoConvert(const QString &text) override;
};
