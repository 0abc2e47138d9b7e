#pragma once

#include "import/cTitlelistConverter.h"

// Flying Sky lists: a line per title, "in out text" cut at the first two
// single blanks, "//" between the text lines; times copied as written.
class FlyingSkyConverter : public cTitlelistConverter {
public:
    FlyingSkyConverter();

protected:
    void DoConvert(const QString &text) override;
};
