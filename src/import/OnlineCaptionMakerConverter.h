#pragma once

#include "import/cTitlelistConverter.h"

// CaptionMaker online caption files (.onl): after a 54-byte header, records
// of an 11-character in point and a caption ended by 0x00. Each title ends
// at the next record's in point less the split distance.
class OnlineCaptionMakerConverter : public cTitlelistConverter {
public:
    OnlineCaptionMakerConverter();

protected:
    void DoConvertBinary(const QByteArray &bytes) override;

private:
    // A caption's bytes as text: control codes made line breaks or dropped,
    // the last byte left out, 0xB3 removed; lines at CR.
    QString CleanCaption(const QByteArray &caption) const;
};
