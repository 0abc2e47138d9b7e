#include "export/PictureListExporterQV.h"
#include "export/STLPaletteLines.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat stlGraphic; // listed in ExportRegistry.cpp
}

namespace {

// "STL Graphic": an STL script for titles already rendered as pictures. "$"
// lines give the tape-offset flag and the DVD palette (colour indices and
// contrasts) of the document style; each timed title is one line
// "in , out , <<graphic>>picture".
class STLGraphicExporterQV : public PictureListExporterQV {
public:
    STLGraphicExporterQV() : PictureListExporterQV(ExportFormats::stlGraphic) {}

protected:
    QByteArray ExportEvent() override;
    FileRef GetDefaultPathEvent() const override;
};

constexpr ExportOption defaultOptions[] = {
    {"lineending", "Macintosh"},
    {"applyoffset", true},
    {"applyoffsetvalue", "00:00:00:00"},
    {"usetapeoffset", false},
};

} // namespace

constinit const ExportFormat ExportFormats::stlGraphic = {
    .label = "STL Graphic",
    .make = makeExporter<STLGraphicExporterQV>,
    .extension = ".stl",
    .options = defaultOptions,
    .encoding = "UTF-8",
};

QByteArray STLGraphicExporterQV::ExportEvent()
{
    const Subtitle &document = requireStyle();
    bool tapeoffset = false;
    DictionaryExtensions::GetBoolean(dict, QStringLiteral("usetapeoffset"), tapeoffset);

    // The script keeps the program's UTF-8; only its line ends are chosen.
    TextOutput file = Utf8File(GetLineEnding());
    file.line(QStringLiteral("$SetFilePathToken = <<graphic>>"));
    file.line(tapeoffset ? QStringLiteral("$TapeOffset = true") : QStringLiteral("$TapeOffset = false"));
    for (const QString &line : STLPaletteLines::of(document, QStringLiteral("$textContrast"), application.shortVersion))
        file.line(line);
    // The save dialog opens where the titles' pictures went: the export
    // folder the last title carries, timed or not, even none.
    if (!titles.isEmpty())
        exportfolder = titles.last()->exportfolder;
    ForEachPicture([&](const Entry &entry) {
        file.line(entry.in) << QStringLiteral(" , ") << entry.out << QStringLiteral(" , <<graphic>>") << entry.name;
    });
    return file.take();
}

FileRef STLGraphicExporterQV::GetDefaultPathEvent() const
{
    return exportfolder;
}
