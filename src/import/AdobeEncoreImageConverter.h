#pragma once

#include "import/cTitlelistConverter.h"

// Adobe Encore image list: lines of [number] in out picture-file; header
// lines (not starting with a digit) carry no titles.
class AdobeEncoreImageConverter : public cTitlelistConverter {
public:
    AdobeEncoreImageConverter();

protected:
    void DoConvert(const QString &text) override;
};
