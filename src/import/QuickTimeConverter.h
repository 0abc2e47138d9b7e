#pragma once

#include "import/cTitlelistConverter.h"

// QuickTime text: a {QTtext} header of brace descriptors, then time stamps
// [HH:MM:SS.fff], each followed by the lines shown until the next stamp.
// Descriptors are skipped; the next stamp less the split distance closes a
// title.
class QuickTimeConverter : public cTitlelistConverter {
public:
    QuickTimeConverter();

protected:
    void DoConvert(const QString &text) override;
};
