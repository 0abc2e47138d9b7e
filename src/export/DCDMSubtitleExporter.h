#pragma once

#include "export/DigitalCinemaExporter.h"

class QDateTime;

// "Digital Cinema Distribution Master Subtitle": the timed titles with text
// as one SMPTE ST 428-7:2010 subtitle reel (a timed title without text has
// no element the reel can hold: it is left out and named), with the text and its faces (italic,
// bold and underline, of the title and of its runs), its timing in frames
// at the document's rate, placement, colour, effect and size from the
// document's and each title's style. Also reads such files back.
class DCDMSubtitleExporter : public DigitalCinemaExporter {
public:
    DCDMSubtitleExporter();

    // A timecode of the document, whose rate is given, as HH:MM:SS:FF
    // frames at the TimeCodeRate.
    static QString EditUnitsOf(const QString &timecode, const TimeCode &rate);

    // The "IssueDate" text of a local time: date, "T", time, milliseconds
    // and the time's real offset from UTC ("Z" for no offset).
    static QString IssueDateOf(const QDateTime &local);

    // The document of the last export.
    XmlNode xdoc;

protected:
    QByteArray ExportEvent() override;
    // A timed title with a line that shows text.
    bool WritesTitleEvent(const OneTitle &title) const override;
    void ImportEvent(const QString &text) override;
    void ImportEventInPieces(const TextPieces &text) override;

private:
    // The title's "Subtitle" element; spot is its "SpotNumber", rate the
    // document's (taken once: a title asks for two times). Whether a line
    // of it was moved inside the picture (PlacedLine).
    bool WriteClip(ClipWriter &clips, qint32 spot, const OneTitle &title, const TimeCode &rate) const;
};
