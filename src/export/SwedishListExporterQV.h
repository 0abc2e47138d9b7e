#pragma once

#include "export/TitleExporterQV.h"

// "Scantitling": numbered blocks of a header line (number, ".  ", in and out
// time with a point before the frames), the title's text lines and an empty
// line. Written from the document's timed titles; read back into titles
// numbered by their list numbers, blocks without a header skipped with a
// warning.
class SwedishListExporterQV : public TitleExporterQV {
public:
    SwedishListExporterQV();

    // The list's time form of a timecode text: trimmed, the frame separator
    // (its 9th character) made a point.
    static QString convertTCexport(const QString &text);
    // The reverse: a list time as a timecode text at the import rate; without
    // an import rate, its digits as they stand.
    QString convertTC(const QString &text) const;

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
    void ImportEvent(const QString &text) override;

private:
    // The title of a block, the `number`th title of the file, its labels
    // counted at `labels`; none for a block without a header, or for one
    // whose label cannot be read, which goes to unreadabletimes.
    std::shared_ptr<OneTitle> readBlock(const QStringList &lines, qsizetype number, TimecodeDigits::LabelRate labels);
};
