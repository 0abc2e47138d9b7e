#pragma once

#include "import/cTitlelistConverter.h"

// Titra 2 lists: a block per title, separated by empty lines; the header
// line "N in-out" gives the title number and its 35 mm positions in feet,
// "**" lines are comments, every other line is text.
class Titra2Converter : public cTitlelistConverter {
public:
    Titra2Converter();

protected:
    void DoConvert(const QString &text) override;
};
