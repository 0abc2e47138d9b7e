#pragma once

#include "import/cTitlelistConverter.h"

class CaptionMakerTitles;

// The frame of the two CaptionMaker caption readers: the magic test, the
// titles ended by the next record's in point, progress and cancel after
// each scan step, and the edit list under the file's own name.
class CaptionMakerConverter : public cTitlelistConverter {
protected:
    // magic: the text the file must hold (letters compared ignoring case);
    // name: the name the refusal gives.
    CaptionMakerConverter(const ImportFormat &format, const QByteArray &magic, const QString &name);

    void DoConvertBinary(const QByteArray &bytes) final;
    // Reads the records into titles; sets cutShort when the data ends inside one.
    virtual void ReadRecords(const QByteArray &bytes, CaptionMakerTitles &titles, bool &cutShort) = 0;
    // After the scan step that left the position at p: progress at every
    // multiple of 10; whether the user has asked to stop.
    bool StepDone(qsizetype p, qsizetype size);
    // Caption bytes in the chosen encoding (ISO Latin 1 without one), lines at CR.
    QString CaptionText(const QByteArray &bytes) const;

private:
    QByteArray magic_;
    QString format_;
};
