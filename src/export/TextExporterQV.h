#pragma once

#include "export/TitleExporterQV.h"

// "Text": the document's title-list text as the editor holds it, with only
// its line ends and its text encoding changed.
class TextExporterQV : public TitleExporterQV {
protected:
    QByteArray ExportEvent() override;
    QString GetDefaultNameEvent() const override;
    std::optional<Dictionary> GetDefaultDictEvent() const override;
    QString GetLabelEvent() const override;
};
