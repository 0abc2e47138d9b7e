#pragma once

#include "import/cTitlelistConverter.h"

// Tempo: a "#" header line per title (number, in, out separated by tabs,
// times with "."), then its text lines; "_" at a line's start or end is a
// dialogue dash.
class TempoConverter : public cTitlelistConverter {
public:
    TempoConverter();

protected:
    void DoConvert(const QString &text) override;
};
