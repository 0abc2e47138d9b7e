#pragma once

#include "import/CaptionMakerConverter.h"

// CapMaker Plus caption files (.cap): records found anywhere by their marker
// 0x0B, an 11-character in point, twelve skipped bytes, a length and the
// caption, RTF or plain text. Each title ends at the next accepted record's
// in point less the split distance.
class CapMakerPlusConverter : public CaptionMakerConverter {
public:
    CapMakerPlusConverter();

protected:
    void ReadRecords(const QByteArray &bytes, CaptionMakerTitles &titles, bool &cutShort) override;
    // A caption's bytes as text with lines at CR: RTF with its italic runs
    // as "<i>" and "</i>", otherwise the bytes in the chosen encoding.
    QString CleanText(const QByteArray &text) const;
};
