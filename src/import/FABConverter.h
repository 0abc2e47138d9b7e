#pragma once

#include "import/cTitlelistConverter.h"

// FAB picture lists: a line per subtitle picture, its file name, in time,
// out time and position numbers separated by blanks. Titles carry the
// picture's name and times, no text.
class FABConverter : public cTitlelistConverter {
public:
    FABConverter();

protected:
    void DoConvert(const QString &text) override;
};
