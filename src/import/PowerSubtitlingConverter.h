#pragma once

#include "import/cTitlelistConverter.h"

// Power Subtitling: four lines per title, by position alone: a header
// (number with ")", in, out separated by blanks), two text lines and an
// empty line.
class PowerSubtitlingConverter : public cTitlelistConverter {
public:
    PowerSubtitlingConverter();

protected:
    void DoConvert(const QString &text) override;
};
