#pragma once

#include "import/cTitlelistConverter.h"

// PAC binary subtitle files: records after a 21-byte header, each with a
// number, in and out times and a text area of style codes and lines in the
// PAC character code. No magic: any file is read as PAC.
class PACConverter : public cTitlelistConverter {
public:
    PACConverter();

    // One line's raw bytes as text (PACTextDecoding).
    QString PAC2UTF8(const QByteArray &raw) const;

protected:
    void DoConvertBinary(const QByteArray &bytes) override;
    // The 4-byte timecode field at pos: HH:MM:SS:FF; "" for the undefined
    // time (0xFFFF, 0); 00:00:00:00 when the field is not all there.
    QString PACTimeCode(const QByteArray &buffer, qsizetype pos) const;
};
