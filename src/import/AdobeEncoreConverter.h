#pragma once

#include "import/cTitlelistConverter.h"

// Adobe Encore text scripts: one title per line "number in out text" or
// "in out text", separated by blanks; lines without two fields of a
// timecode's form there (signed or not) are further text lines of the
// title above them. Lines before the first title are
// skipped and reported; a script without any title is refused.
class AdobeEncoreConverter : public cTitlelistConverter {
public:
    AdobeEncoreConverter();

protected:
    void DoConvert(const QString &text) override;
};
