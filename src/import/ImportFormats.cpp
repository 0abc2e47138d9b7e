#include "import/ImportFormats.h"

#include "export/BNDExporter.h"
#include "export/Caption1LinerExporter.h"
#include "export/CinecanvasExporterQV.h"
#include "export/DCDMSubtitleExporter.h"
#include "export/SoftniSUBConverter.h"
#include "export/SwedishListExporterQV.h"
#include "export/TMPGEncDVDAuthorExporterQV.h"
#include "import/AdobeEncoreConverter.h"
#include "import/AdobeEncoreImageConverter.h"
#include "import/AscConverter.h"
#include "import/BSPlayerConverter.h"
#include "import/c890Converter.h"
#include "import/CapMakerPlusConverter.h"
#include "import/cBabelFishConverter.h"
#include "import/CinetypConverter.h"
#include "import/CinetypEliteConverter.h"
#include "import/CinetypTCConverter.h"
#include "import/CIPConverter.h"
#include "import/ClosedCaptionConverter.h"
#include "import/DSConverter.h"
#include "import/EBUConverter.h"
#include "import/EBUConverterTeletext.h"
#include "import/EDLConverter.h"
#include "import/EuroLab2Converter.h"
#include "import/EuroLabConverter.h"
#include "import/ExporterImportReader.h"
#include "import/FABConverter.h"
#include "import/FCPXMLConverter.h"
#include "import/FilmTextStudioConverter.h"
#include "import/FlyingSkyConverter.h"
#include "import/ImportReader.h"
#include "import/Ledit10Converter.h"
#include "import/MauritiusFilmConverter.h"
#include "import/MTLConverter.h"
#include "import/OnlineCaptionMakerConverter.h"
#include "import/PACConverter.h"
#include "import/PowerSubtitlingConverter.h"
#include "import/QuickTimeConverter.h"
#include "import/SoftitlerConverter.h"
#include "import/SoftitrageConverter.h"
#include "import/SonicProducerConverter.h"
#include "import/SonicSSTConverter.h"
#include "import/STLConverter.h"
#include "import/StructuredTitlesConverter.h"
#include "import/SUBCavenaConverter.h"
#include "import/SubripConverter.h"
#include "import/SubstationAlphaConverter.h"
#include "import/TempoConverter.h"
#include "import/TimeCodeConverter.h"
#include "import/TimeCodeDieseConverter.h"
#include "import/Titra2Converter.h"
#include "import/Titra4Converter.h"
#include "import/TitracodeConverter.h"
#include "import/TitraConverter.h"
#include "import/TransscriptConverter.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

template <class Converter>
std::unique_ptr<cTitlelistConverter> make()
{
    return std::make_unique<Converter>();
}

// One row per format, in the format table's order: converters with
// make<Class>, exporters that read their format with a reader factory (an
// adapter around the exporter). Insert a new row where the table puts it.
const QList<ImportFormat> table = {
    {QStringLiteral("Adobe Encore Text"), make<AdobeEncoreConverter>, nullptr},
    {QStringLiteral("Adobe Encore Image"), make<AdobeEncoreImageConverter>, nullptr},
    {QStringLiteral("Blue Ray BDN"), nullptr, ExporterImportReader::makeReader<BNDExporter>},
    {QStringLiteral("BSPlayer"), make<BSPlayerConverter>, nullptr},
    {QStringLiteral("Avid DS"), make<DSConverter>, nullptr},
    {QStringLiteral("Titra 3"), make<cBabelFishConverter>, nullptr},
    {QStringLiteral("CapMaker Plus (.cap)"), make<CapMakerPlusConverter>, nullptr},
    {QStringLiteral("Cavena (.890)"), make<c890Converter>, nullptr},
    {QStringLiteral("CIP Tempo"), make<CIPConverter>, nullptr},
    {QStringLiteral("Cheetah (.asc)"), make<AscConverter>, nullptr},
    {QStringLiteral("Cinetyp Film"), make<CinetypConverter>, nullptr},
    {QStringLiteral("Cinetyp TimeCode"), make<CinetypTCConverter>, nullptr},
    {QStringLiteral("Cinetyp TimeCode 2"), make<CinetypEliteConverter>, nullptr},
    {QStringLiteral("Closed Caption"), make<ClosedCaptionConverter>, nullptr},
    {QStringLiteral("Digital Cinema Distribution Master Subtitle"), nullptr, ExporterImportReader::makeReader<DCDMSubtitleExporter>},
    {QStringLiteral("DLP Cinema"), nullptr, ExporterImportReader::makeReader<CinecanvasExporterQV>},
    {QStringLiteral("Caption Oneliner"), nullptr, ExporterImportReader::makeReader<Caption1LinerExporter>},
    {QStringLiteral("CMX 3600"), make<EDLConverter>, nullptr},
    {QStringLiteral("EBU (STL Binary)"), make<EBUConverter>, nullptr},
    {QStringLiteral("EBU (STL Binary) Teletext"), make<EBUConverterTeletext>, nullptr},
    {QStringLiteral("EuroLab"), make<EuroLabConverter>, nullptr},
    {QStringLiteral("EuroLab 2"), make<EuroLab2Converter>, nullptr},
    {QStringLiteral("FAB"), make<FABConverter>, nullptr},
    {QStringLiteral("Filmtext Studio"), make<FilmTextStudioConverter>, nullptr},
    {QStringLiteral("FinalCutPro Text Effect XML"), make<FCPXMLConverter>, nullptr},
    {QStringLiteral("Flying Sky"), make<FlyingSkyConverter>, nullptr},
    {QStringLiteral("Ledit10"), make<Ledit10Converter>, nullptr},
    {QStringLiteral("Mauritius Film"), make<MauritiusFilmConverter>, nullptr},
    {QStringLiteral("MTL Text"), make<MTLConverter>, nullptr},
    {QStringLiteral("Online CaptionMaker (.onl)"), make<OnlineCaptionMakerConverter>, nullptr},
    {QStringLiteral("PAC"), make<PACConverter>, nullptr},
    {QStringLiteral("Power Subtitling"), make<PowerSubtitlingConverter>, nullptr},
    {QStringLiteral("QuickTime"), make<QuickTimeConverter>, nullptr},
    {QStringLiteral("Softitler"), make<SoftitlerConverter>, nullptr},
    {QStringLiteral("Softitrage"), make<SoftitrageConverter>, nullptr},
    {QStringLiteral("SoftNI SUB"), nullptr, ExporterImportReader::makeReader<SoftniSUBConverter>},
    {QStringLiteral("Sonic Producer"), make<SonicProducerConverter>, nullptr},
    {QStringLiteral("Sonic Scenarist (.sst)"), make<SonicSSTConverter>, nullptr},
    {QStringLiteral("Structured Titles"), make<StructuredTitlesConverter>, nullptr},
    {QStringLiteral("STL Text"), make<STLConverter>, nullptr},
    {QStringLiteral("Cavena SUB"), make<SUBCavenaConverter>, nullptr},
    {QStringLiteral("Subrip (.srt)"), make<SubripConverter>, nullptr},
    {QStringLiteral("Substation Alpha (.ssa)"), make<SubstationAlphaConverter>, nullptr},
    {QStringLiteral("Tempo"), make<TempoConverter>, nullptr},
    {QStringLiteral("TimeCode"), make<TimeCodeConverter>, nullptr},
    {QStringLiteral("TimeCode @"), make<TimeCodeDieseConverter>, nullptr},
    {QStringLiteral("TMPGEnc DVD Author 3"), nullptr, ExporterImportReader::makeReader<TMPGEncDVDAuthorExporterQV>},
    {QStringLiteral("Transscript"), make<TransscriptConverter>, nullptr},
    {QStringLiteral("Titra"), make<TitraConverter>, nullptr},
    {QStringLiteral("Titra 2"), make<Titra2Converter>, nullptr},
    {QStringLiteral("Titra 4"), make<Titra4Converter>, nullptr},
    {QStringLiteral("Titracode"), make<TitracodeConverter>, nullptr},
    {QStringLiteral("Scantitling"), nullptr, ExporterImportReader::makeReader<SwedishListExporterQV>},
};

} // namespace

namespace ImportFormats {

const QList<ImportFormat> &rows()
{
    return table;
}

const ImportFormat *find(const QString &label)
{
    for (const ImportFormat &row : table) {
        if (Text::equalsIgnoreCase(row.label, label))
            return &row;
    }
    return nullptr;
}

QStringList menuLabels()
{
    QStringList labels;
    for (const ImportFormat &row : table)
        labels << row.label;
    return sorted(labels);
}

QStringList sorted(QStringList labels)
{
    std::stable_sort(labels.begin(), labels.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return labels;
}

} // namespace ImportFormats
