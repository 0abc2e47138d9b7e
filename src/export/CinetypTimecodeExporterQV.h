#pragma once

#include "export/TitleExporterQV.h"

// "Cinetyp Timecode": one block per timed title of a dotted timecode line,
// the numbered first text line, the further text lines and an empty line.
class CinetypTimecodeExporterQV : public TitleExporterQV {
public:
    CinetypTimecodeExporterQV();

    // The list's timecode form: trimmed, every ":" a "." (a drop-frame ";"
    // stays).
    static QString convertTCexport(const QString &text);
    // The reverse: the dotted digits as a timecode text at the document's rate.
    QString convertTC(const QString &text) const;

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
};
