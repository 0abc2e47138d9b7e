#pragma once

#include "import/cTitlelistConverter.h"

// Filmtext Studio: after the last line of hyphens, blocks separated by two
// empty lines; a block's first line gives the number and the in and out
// positions in 35 mm feet and frames (the out frame is the last one shown),
// the other lines its text.
class FilmTextStudioConverter : public cTitlelistConverter {
public:
    FilmTextStudioConverter();

protected:
    void DoConvert(const QString &text) override;
};
