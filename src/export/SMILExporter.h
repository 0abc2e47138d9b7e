#pragma once

#include "export/TitleExporterQV.h"

// "QuickTime SMIL": a SMIL presentation that plays the document's movie
// and shows each timed title's picture over it, composited through its
// alpha channel, from its in point to its out point counted from the
// movie's start. Movie and pictures are named relative to the
// presentation, which belongs in the export folder beside the pictures; a
// document without a movie is refused.
class SMILExporter : public TitleExporterQV {
protected:
    bool NeedsDocumentWindowEvent() const override { return true; }
    QString GetCreatorEvent() const override;
    QString GetTypeEvent() const override;
    QByteArray ExportEvent() override;
    QString GetDefaultNameEvent() const override;
    QString GetLabelEvent() const override;
    FileRef GetDefaultPathEvent() const override;

    // The line that shows the title's picture; "" for an untimed title.
    QString ClipText(const OneTitle &title) const;
};
