/*
 * Writes the clean text of the titles that ForEachTitle visits, joined into one text and then
 * converted to the chosen line ends and encoding.
 */
#include "export/TextSimpleExporterQV.h"

#include "platform/Text.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat textWithoutComments; // listed in ExportRegistry.cpp
}

constinit const ExportFormat ExportFormats::textWithoutComments = {
    .label = "Text without comments",
    .make = makeExporter<TextSimpleExporterQV>,
    .extension = ".txt",
    .options = TextExporterQV::options,
};

TextSimpleExporterQV::TextSimpleExporterQV() : TextExporterQV(ExportFormats::textWithoutComments) {}

QByteArray TextSimpleExporterQV::ExportEvent()
{
    QStringList texts;
    // Commands-only titles are not skipped: one whose clean text is empty still adds an entry, and
    // with it a separator.
    ForEachTitle([&texts](const OneTitle &title) { texts << title.TextClean(); });
    // Every form of line end counts here, inside titles and between them.
    return ConvertText(Text::normalizeLineEnds(texts.join(QStringLiteral("\r\r")), GetLineEnding()));
}
