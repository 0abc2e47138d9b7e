#include "export/STLGraphicExporterQV.h"

#include "export/STLPaletteLines.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "titles/OneTitle.h"

QByteArray STLGraphicExporterQV::ExportEvent()
{
    const Subtitle &document = requireStyle();
    bool tapeoffset = false;
    DictionaryExtensions::GetBoolean(dict, QStringLiteral("usetapeoffset"), tapeoffset);

    QStringList lines{
        QStringLiteral("$SetFilePathToken = <<graphic>>"),
        tapeoffset ? QStringLiteral("$TapeOffset = true") : QStringLiteral("$TapeOffset = false"),
    };
    lines << STLPaletteLines::of(document, QStringLiteral("$textContrast"), application.shortVersion);
    // The save dialog opens where the titles' pictures went: the export
    // folder the last title carries, timed or not, even none.
    if (!titles.isEmpty())
        exportfolder = titles.last()->exportfolder;
    ForEachPicture([&](const Entry &entry) {
        lines << entry.in + QStringLiteral(" , ") + entry.out + QStringLiteral(" , <<graphic>>") + entry.name;
    });
    // The script keeps the program's UTF-8; only its line ends are chosen.
    return lines.join(GetLineEnding()).toUtf8();
}

FileRef STLGraphicExporterQV::GetDefaultPathEvent() const
{
    return exportfolder;
}

QString STLGraphicExporterQV::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(".stl");
}

std::optional<Dictionary> STLGraphicExporterQV::GetDefaultDictEvent() const
{
    Dictionary defaults;
    defaults.setValue(QStringLiteral("lineending"), QStringLiteral("Macintosh"));
    defaults.setValue(QStringLiteral("applyoffset"), true);
    defaults.setValue(QStringLiteral("applyoffsetvalue"), QStringLiteral("00:00:00:00"));
    defaults.setValue(QStringLiteral("usetapeoffset"), false);
    return defaults;
}

QString STLGraphicExporterQV::GetLabelEvent() const
{
    return QStringLiteral("STL Graphic");
}
