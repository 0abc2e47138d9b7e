#pragma once

#include "import/CaptionMakerConverter.h"

// CaptionMaker online caption files (.onl): after a 54-byte header, records
// of an 11-character in point and a caption ended by 0x00. Each title ends
// at the next record's in point less the split distance.
class OnlineCaptionMakerConverter : public CaptionMakerConverter {
public:
    OnlineCaptionMakerConverter();

protected:
    void ReadRecords(const QByteArray &bytes, CaptionMakerTitles &titles, bool &cutShort) override;

private:
    // A caption's bytes as text: control codes made line breaks or dropped,
    // the last byte left out, 0xB3 removed; lines at CR.
    QString CleanCaption(const QByteArray &caption) const;
};
