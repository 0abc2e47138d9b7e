#pragma once

#include "import/cTitlelistConverter.h"

// Sonic Scenarist (.sst): after the "##" line, a column-header line and one
// line per subtitle picture; titles get in, out and the picture's name.
class SonicSSTConverter : public cTitlelistConverter {
public:
    SonicSSTConverter();

protected:
    void DoConvert(const QString &text) override;
};
