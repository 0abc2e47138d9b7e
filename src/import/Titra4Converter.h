#pragma once

#include "import/cTitlelistConverter.h"

// Titra 4 lists: a block per title, separated by empty lines: the title
// number, the in and the out position in 35 mm feet, one to a line, then the
// text lines, "#text#" for an italic one. Blocks that begin with "@" carry
// no title.
class Titra4Converter : public cTitlelistConverter {
public:
    Titra4Converter();

protected:
    void DoConvert(const QString &text) override;
};
