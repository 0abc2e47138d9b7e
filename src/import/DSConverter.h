#pragma once

#include "import/cTitlelistConverter.h"

// Avid DS subtitle list: between "<begin subtitles>" and "<end subtitles>",
// blocks of a timecode line (in, blank, out) and text lines, separated by
// an empty line.
class DSConverter : public cTitlelistConverter {
public:
    DSConverter();

protected:
    void DoConvert(const QString &text) override;
};
