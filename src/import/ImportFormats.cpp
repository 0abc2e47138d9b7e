#include "import/ImportFormats.h"

#include "import/AdobeEncoreImageConverter.h"
#include "import/CinetypConverter.h"
#include "import/CinetypEliteConverter.h"
#include "import/CinetypTCConverter.h"
#include "import/ClosedCaptionConverter.h"
#include "import/DSConverter.h"
#include "import/EBUConverter.h"
#include "import/EDLConverter.h"
#include "import/FCPXMLConverter.h"
#include "import/FilmTextStudioConverter.h"
#include "import/ImportReader.h"
#include "import/MTLConverter.h"
#include "import/PowerSubtitlingConverter.h"
#include "import/QuickTimeConverter.h"
#include "import/SonicProducerConverter.h"
#include "import/SonicSSTConverter.h"
#include "import/StructuredTitlesConverter.h"
#include "import/SubripConverter.h"
#include "import/SubstationAlphaConverter.h"
#include "import/TempoConverter.h"
#include "import/TimeCodeConverter.h"
#include "import/TimeCodeDieseConverter.h"
#include "import/TitraConverter.h"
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
    {QStringLiteral("Adobe Encore Image"), make<AdobeEncoreImageConverter>, nullptr},
    {QStringLiteral("Avid DS"), make<DSConverter>, nullptr},
    {QStringLiteral("Cinetyp Film"), make<CinetypConverter>, nullptr},
    {QStringLiteral("Cinetyp TimeCode"), make<CinetypTCConverter>, nullptr},
    {QStringLiteral("Cinetyp TimeCode 2"), make<CinetypEliteConverter>, nullptr},
    {QStringLiteral("Closed Caption"), make<ClosedCaptionConverter>, nullptr},
    {QStringLiteral("CMX 3600"), make<EDLConverter>, nullptr},
    {QStringLiteral("EBU (STL Binary)"), make<EBUConverter>, nullptr},
    {QStringLiteral("Filmtext Studio"), make<FilmTextStudioConverter>, nullptr},
    {QStringLiteral("FinalCutPro Text Effect XML"), make<FCPXMLConverter>, nullptr},
    {QStringLiteral("MTL Text"), make<MTLConverter>, nullptr},
    {QStringLiteral("Power Subtitling"), make<PowerSubtitlingConverter>, nullptr},
    {QStringLiteral("QuickTime"), make<QuickTimeConverter>, nullptr},
    {QStringLiteral("Sonic Producer"), make<SonicProducerConverter>, nullptr},
    {QStringLiteral("Sonic Scenarist (.sst)"), make<SonicSSTConverter>, nullptr},
    {QStringLiteral("Structured Titles"), make<StructuredTitlesConverter>, nullptr},
    {QStringLiteral("Subrip (.srt)"), make<SubripConverter>, nullptr},
    {QStringLiteral("Substation Alpha (.ssa)"), make<SubstationAlphaConverter>, nullptr},
    {QStringLiteral("Tempo"), make<TempoConverter>, nullptr},
    {QStringLiteral("TimeCode"), make<TimeCodeConverter>, nullptr},
    {QStringLiteral("TimeCode @"), make<TimeCodeDieseConverter>, nullptr},
    {QStringLiteral("Titra"), make<TitraConverter>, nullptr},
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
