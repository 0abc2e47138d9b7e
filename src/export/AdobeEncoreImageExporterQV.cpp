#include "export/AdobeEncoreImageExporterQV.h"

#include "style/Subtitle.h"

QByteArray AdobeEncoreImageExporterQV::ExportEvent()
{
    const Subtitle &document = requireStyle();
    // The whole frame, not reduced by one as the Scenarist area is.
    QStringList lines{
        QStringLiteral("Zone_d'affichage (0,0,%1,%2)").arg(document.width).arg(document.height),
        QStringLiteral("R\u00E9pertoire ") + FolderPath(),
    };
    ForEachPicture([&](const Entry &entry) {
        lines << QString::number(entry.number) + u' ' + entry.in + u' ' + entry.out + u' ' + entry.name;
    });
    return JoinWindowsLines(lines);
}

std::optional<Dictionary> AdobeEncoreImageExporterQV::GetDefaultDictEvent() const
{
    return DefaultOptions(true);
}

QString AdobeEncoreImageExporterQV::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(".txt");
}

QString AdobeEncoreImageExporterQV::GetLabelEvent() const
{
    return QStringLiteral("Adobe Encore Image");
}
