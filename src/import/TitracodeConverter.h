#pragma once

#include "import/cTitlelistConverter.h"

// Titracode lists: keyword lines. ".NUM_ST." starts a title with its number,
// ".DEBUT_ST." and ".FIN_ST." give its 35 mm positions (feet-frames),
// ".TEXTE." a text line.
class TitracodeConverter : public cTitlelistConverter {
public:
    TitracodeConverter();

protected:
    void DoConvert(const QString &text) override;
};
