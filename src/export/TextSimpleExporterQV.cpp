#include "export/TextSimpleExporterQV.h"

#include "platform/Text.h"
#include "titles/OneTitle.h"

QByteArray TextSimpleExporterQV::ExportEvent()
{
    QStringList texts;
    ForEachTitle([&texts](const OneTitle &title) { texts << title.TextClean(); });
    // Every form of line end counts here, inside titles and between them.
    return ConvertText(Text::normalizeLineEnds(texts.join(QStringLiteral("\r\r")), GetLineEnding()));
}

QString TextSimpleExporterQV::GetLabelEvent() const
{
    return QStringLiteral("Text without comments");
}
