#pragma once

#include "export/TitleExporterQV.h"

// "Corantine 1.1": the document in the older tagged binary document form,
// which the document window still opens: the window's geometry, the
// application's window positions, the picture export format, the style
// block, the export folder, the page setup and the whole title-list text.
//
// Everything comes from the document window of the run: without one the
// export is empty, and nothing is kept from one run to the next.
class Corantine110ExporterQV : public TitleExporterQV {
public:
    Corantine110ExporterQV();

    // The file's bytes for the document window's facts, the exporter's style
    // and the application's window positions.
    QByteArray savedocument(const ExportDocumentFacts &window) const;

protected:
    QByteArray ExportEvent() override;
    bool IsBinaryEvent() const override;
    QString GetCreatorEvent() const override;
    QString GetTypeEvent() const override;
};
