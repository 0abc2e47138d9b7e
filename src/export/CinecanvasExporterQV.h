#pragma once

#include "export/DigitalCinemaExporter.h"

// "DLP Cinema": the digital cinema subtitle file in its DCSubtitle form (the
// Interop form that cinema servers read next to the picture), with the
// text, its timing in ticks of 1/250 second, placement, colour, effect and
// size, and optionally a font file to load. Also reads such files back.
class CinecanvasExporterQV : public DigitalCinemaExporter {
public:
    CinecanvasExporterQV();

    // The document of the last export; its "SubtitleID".
    XmlNode xdoc;
    QString myuid;

protected:
    QByteArray ExportEvent() override;
    void ImportEvent(const QString &text) override;
    void ImportEventInPieces(const TextPieces &text) override;

private:
    // The title's "Subtitle" element; number is its "SpotNumber". Its times
    // are counted at rate, the document's, read once a run; its text is
    // the title's as it is written. Whether a line of it was moved inside
    // the picture (PlacedLine).
    bool WriteClip(ClipWriter &clips, qint32 number, const OneTitle &title, const QString &text,
                   const TimeCode &rate) const;
};
