#include "export/TextExporterQV.h"

QByteArray TextExporterQV::ExportEvent()
{
    if (!mainwindow)
        return {};
    // Only the editor's line ends (CR) change; a lone LF is text here.
    QString text = mainwindow->titleListText();
    text.replace(u'\r', GetLineEnding());
    return ConvertText(text);
}

QString TextExporterQV::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(".txt");
}

std::optional<Dictionary> TextExporterQV::GetDefaultDictEvent() const
{
    Dictionary defaults;
    defaults.setValue(QStringLiteral("textencoding"), QStringLiteral("UTF-8"));
    defaults.setValue(QStringLiteral("lineending"), QStringLiteral("Macintosh"));
    return defaults;
}

QString TextExporterQV::GetLabelEvent() const
{
    return QStringLiteral("Text");
}
