#pragma once

#include "import/cTitlelistConverter.h"

// Mauritius Film lists: blocks separated by empty lines, each the title
// number, the in and out positions in 35 mm feet separated by "/", and the
// text lines.
class MauritiusFilmConverter : public cTitlelistConverter {
public:
    MauritiusFilmConverter();

protected:
    void DoConvert(const QString &text) override;
};
