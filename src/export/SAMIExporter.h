#pragma once

#include "export/TitleExporterQV.h"

// "SAMI": a SAMI caption file. The head names the movie and its length and
// holds one CSS paragraph style made from the document's style; each timed
// title is a SYNC at its in point in milliseconds holding its text, and an
// empty SYNC at its out point clears it (and starts the next title when
// that one begins there). Lines end in CR LF; the file is written in the
// chosen text encoding (UTF-8 without one).
class SAMIExporter : public TitleExporterQV {
protected:
    QByteArray ExportEvent() override;
    QString GetDefaultNameEvent() const override;
    FileRef GetDefaultPathEvent() const override;
    QString GetLabelEvent() const override;

private:
    // Text as the file holds it: "&", "<", ">" and the Latin-1 letters as
    // named entity references, and a character the file's encoding cannot
    // hold as a numeric one, so that nothing is lost.
    QString Escaped(const QString &text) const;
    // A title's text lines as the body writes them: its face tags as the
    // tags players render, lines broken by <BR>, and a face left open
    // closed after the last line so that it does not run into the next
    // title.
    QStringList BodyLines(const QString &text) const;
};
