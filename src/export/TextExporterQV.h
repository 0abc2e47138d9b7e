#pragma once

#include "export/TitleExporterQV.h"

// "Text": the document's title-list text as the editor holds it, with only
// its line ends and its text encoding changed.
class TextExporterQV : public TitleExporterQV {
public:
    TextExporterQV();

    // The options of both text forms.
    static constexpr ExportOption options[] = {{"textencoding", "UTF-8"}, {"lineending", "Macintosh"}};

protected:
    // A variant of the text, the format of that row.
    explicit TextExporterQV(const ExportFormat &format);

    QByteArray ExportEvent() override;
};
