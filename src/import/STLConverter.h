#pragma once

#include "import/cTitlelistConverter.h"

// STL text scripts (the Spruce form): "$" settings lines, "//" comments and
// one title per line, in time, out time and text separated by commas (or
// tabs), "|" between text lines and "^b", "^i", "^u" switching bold, italic
// and underline.
class STLConverter : public cTitlelistConverter {
public:
    STLConverter();

protected:
    void DoConvert(const QString &text) override;
};
