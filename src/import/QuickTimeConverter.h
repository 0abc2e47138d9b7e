#pragma once

#include "import/cTitlelistConverter.h"

// QuickTime text: a {QTtext} header of brace descriptors, then time stamps
// [HH:MM:SS.ff] (the digits after the point in units of the header's
// {timeScale:}), each followed by the lines shown until the next stamp.
// Descriptors are skipped. A stamp followed by text closes the title before
// it less the split distance; one followed by no text is that title's own
// out point. A stamp that cannot be read skips only the title it opens (or
// the one it closes, where no text follows it); the title before it ends at
// the next stamp that can be read. Titles are numbered as they are kept.
class QuickTimeConverter : public cTitlelistConverter {
public:
    QuickTimeConverter();

protected:
    void DoConvert(const QString &text) override;
};
