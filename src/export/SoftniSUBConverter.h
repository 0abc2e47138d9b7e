#pragma once

#include "export/TitleExporterQV.h"

// "SoftNI SUB": each title's text lines followed by its 23-character timing
// line, in\out as HH:MM:SS.FF, CR LF line ends, nothing else. The reader
// takes a line holding in\out (TimecodeDigits::isLabelPair) and a ":" as a
// timing line whatever its length, and the marks other programs write:
// "*CODE*" ends the titles, a six-character "<up" prefix is dropped, a first
// "{", "}" or "[" marks an italic line. An exporter, which also reads its
// format, despite its name.
class SoftniSUBConverter : public TitleExporterQV {
public:
    SoftniSUBConverter();

    // A timecode text in the file's form: HH:MM:SS.FF.
    static QString ConvertTC(const QString &text);

protected:
    void ImportEvent(const QString &text) override;
    QByteArray ExportEvent() override;
};
