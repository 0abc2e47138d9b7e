#pragma once

#include "import/cTitlelistConverter.h"

// Cavena .890 binary subtitle files: 128-byte blocks after a 384-byte
// header, each with a number, in and out frame counts and two text fields
// in Cavena's character code. No magic: any file is read as Cavena.
class c890Converter : public cTitlelistConverter {
public:
    c890Converter();

    // One text field's bytes as text, italics as "<i>" and "</i>" (a run
    // still open at the end is closed).
    QString CleanText(const QByteArray &s) const;

protected:
    void DoConvertBinary(const QByteArray &bytes) override;
};
