#pragma once

#include "import/cTitlelistConverter.h"

// The second Cinetyp timecode list: blocks of a header (number, in, out)
// and text lines, one empty line between blocks. Italics come from RTF
// input's italic map and from a "#" that starts a line, which makes the
// rest of its block italic.
class CinetypEliteConverter : public cTitlelistConverter {
public:
    CinetypEliteConverter();

protected:
    void DoConvert(const QString &text) override;
};
