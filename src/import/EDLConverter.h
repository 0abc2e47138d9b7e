#pragma once

#include "import/cTitlelistConverter.h"

// CMX 3600 edit decision list: one title per event line, timed by its
// record in and out; a clip-name comment after the event names its picture.
class EDLConverter : public cTitlelistConverter {
public:
    EDLConverter();

protected:
    void DoConvert(const QString &text) override;
};
