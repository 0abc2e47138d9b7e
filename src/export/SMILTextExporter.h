#pragma once

#include "export/TitleExporterQV.h"

// "QuickTime SMIL Text (under)" and "(over)": a SMIL presentation that plays
// the document's movie and, in a region two text lines high under the movie
// or over its bottom edge, the QuickTime text file exported beside it under
// its default name. Times, style and text all come from that file. The
// layout takes the movie's size, so a document without a loaded movie is
// refused.
class SMILTextExporter : public TitleExporterQV {
public:
    explicit SMILTextExporter(bool overframe);

    // The title region lies over the movie's bottom edge, not under it.
    bool overframe = false;

protected:
    bool NeedsDocumentWindowEvent() const override { return true; }
    QByteArray ExportEvent() override;
    QString GetCreatorEvent() const override;
    QString GetDefaultNameEvent() const override;
    QString GetLabelEvent() const override;
    QString GetTypeEvent() const override;
};
