#pragma once

#include "import/cTitlelistConverter.h"

// EuroLab lists: "in: " and a 35 mm position in feet open a title, its text
// lines follow and "out: " with a position ends it. An out position of 0.0
// stays open until the next title's in point closes it, the split distance
// earlier.
class EuroLabConverter : public cTitlelistConverter {
public:
    EuroLabConverter();

protected:
    void DoConvert(const QString &text) override;
};
