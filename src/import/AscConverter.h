#pragma once

#include "import/cTitlelistConverter.h"

// Cheetah caption lists (.asc): a file that begins with "@", blocks
// separated by empty lines; a title block holds a name, an in time, an out
// time and text lines with "#" switching italics. Blocks that begin with
// "@" are control blocks.
class AscConverter : public cTitlelistConverter {
public:
    AscConverter();

protected:
    void DoConvert(const QString &text) override;
};
