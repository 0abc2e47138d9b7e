#pragma once

#include "export/TitleExporterQV.h"

// "Blue Ray BDN": the BDN XML list of a Blu-ray picture subtitle track. A
// description of the video format and the events' span, then one event per
// title, timed or not, naming its picture file. It also reads such a list
// back: titles with in and out points and picture names but no text.
class BNDExporter : public TitleExporterQV {
public:
    BNDExporter();

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    FileRef GetDefaultPathEvent() const override;
    QByteArray ExportEvent() override;
    void ImportEvent(const QString &text) override;
    // Reads the list as it comes: an event at a time.
    void ImportEventInPieces(const TextPieces &text) override;
};
