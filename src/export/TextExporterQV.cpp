#include "export/TextExporterQV.h"

namespace ExportFormats {
extern const ExportFormat text; // listed in ExportRegistry.cpp
}


constinit const ExportFormat ExportFormats::text = {
    .label = "Text",
    .make = makeExporter<TextExporterQV>,
    .extension = ".txt",
    .options = TextExporterQV::options,
};

TextExporterQV::TextExporterQV() : TextExporterQV(ExportFormats::text) {}

TextExporterQV::TextExporterQV(const ExportFormat &format) : TitleExporterQV(format) {}

QByteArray TextExporterQV::ExportEvent()
{
    if (!documentfacts)
        return {};
    // Only the editor's line ends (CR) change; a lone LF is text here.
    QString text = documentfacts->titleListText();
    text.replace(u'\r', GetLineEnding());
    return ConvertText(text);
}
