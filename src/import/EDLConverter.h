#pragma once

#include "import/cTitlelistConverter.h"

// CMX 3600 edit decision list: one title per event line, timed by its
// record in and out; a clip-name comment after the event names its picture.
// An event line without those timecodes is skipped and reported; a list
// without any is refused.
class EDLConverter : public cTitlelistConverter {
public:
    EDLConverter();

protected:
    void DoConvert(const QString &text) override;
};
