#pragma once

#include "import/cTitlelistConverter.h"

// Adobe Encore text scripts: one title per line "number in out text" or
// "in out text", separated by blanks; lines without timecodes are further
// text lines of the title above them.
class AdobeEncoreConverter : public cTitlelistConverter {
public:
    AdobeEncoreConverter();

protected:
    void DoConvert(const QString &text) override;
};
