#pragma once

#include "import/cTitlelistConverter.h"

// STL text scripts (the Spruce form): "$" settings lines, "//" comments and
// one title per line, in time, out time and text separated by commas (or
// tabs), "|" between text lines and "^b", "^i", "^u" switching bold, italic
// and underline. A line without its in and out times is skipped and
// reported; a script without any is refused.
class STLConverter : public cTitlelistConverter {
public:
    STLConverter();

protected:
    void DoConvert(const QString &text) override;
};
