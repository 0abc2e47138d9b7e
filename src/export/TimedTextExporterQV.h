#pragma once

#include "export/TitleExporterQV.h"

// "Timed Text": a W3C Timed Text document (the October 2006 namespaces):
// the display extent and frame rate on the root element, three style
// elements from the document's style, and one paragraph per timed title
// whose begin and duration are frame timecodes counted from the movie's
// first frame, its lines broken by <br/> and its italic runs in spans.
// Lines end in CR.
class TimedTextExporterQV : public TitleExporterQV {
public:
    TimedTextExporterQV();

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;

    // The title's paragraph appended to markup; nothing for an untimed title.
    void AppendParagraph(QString &markup, const OneTitle &title) const;
};
