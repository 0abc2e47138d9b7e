#pragma once

#include "import/cTitlelistConverter.h"

// Closed-caption list: "*TC" opens a title with its in point, "*ER" closes
// it with its out point (a new "*TC" closes it too), the lines between are
// its text. Times are taken as written.
class ClosedCaptionConverter : public cTitlelistConverter {
public:
    ClosedCaptionConverter();

protected:
    void DoConvert(const QString &text) override;
};
