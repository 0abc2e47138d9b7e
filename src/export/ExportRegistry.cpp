#include "export/ExportRegistry.h"

#include "export/TitleExporterQV.h"
#include "platform/Text.h"

// The rows, each defined in its format's file. Only this file declares
// them: a new row rebuilds the list and its own file, nothing else.
namespace ExportFormats {
extern const ExportFormat adobeEncoreImage;
extern const ExportFormat adobeEncoreText;
extern const ExportFormat avidDS;
extern const ExportFormat blueRayBDN;
extern const ExportFormat cinetypTimecode;
extern const ExportFormat dlpCinema;
extern const ExportFormat dcdmSubtitle;
extern const ExportFormat ebu;
extern const ExportFormat ebuArte;
extern const ExportFormat edlCmx3600;
extern const ExportFormat edlPremiere;
extern const ExportFormat fab;
extern const ExportFormat finalCutProXml;
extern const ExportFormat quickTimeSmil;
extern const ExportFormat quickTimeSmilTextUnder;
extern const ExportFormat quickTimeSmilTextOver;
extern const ExportFormat quicktimeText;
extern const ExportFormat sami;
extern const ExportFormat scantitling;
extern const ExportFormat softniSub;
extern const ExportFormat sonicProducer;
extern const ExportFormat sonicScenarist;
extern const ExportFormat spruceMaestro;
extern const ExportFormat stlGraphic;
extern const ExportFormat stlText;
extern const ExportFormat subrip;
extern const ExportFormat corantine110;
extern const ExportFormat substationAlpha;
extern const ExportFormat text;
extern const ExportFormat textWithoutComments;
extern const ExportFormat timedText;
} // namespace ExportFormats

namespace {

// The formats of the export menu, in its order: the menu's historical rows
// (in an order of neither their labels nor their classes), then each format
// added since, at the end, so that no row users know moves.
const ExportFormat *const formats[] = {
    &ExportFormats::adobeEncoreImage,
    &ExportFormats::adobeEncoreText,
    &ExportFormats::avidDS,
    &ExportFormats::blueRayBDN,
    &ExportFormats::cinetypTimecode,
    &ExportFormats::dlpCinema,
    &ExportFormats::dcdmSubtitle,
    &ExportFormats::ebu,
    &ExportFormats::ebuArte,
    &ExportFormats::edlCmx3600,
    &ExportFormats::edlPremiere,
    &ExportFormats::fab,
    &ExportFormats::finalCutProXml,
    &ExportFormats::quickTimeSmil,
    &ExportFormats::quickTimeSmilTextUnder,
    &ExportFormats::quickTimeSmilTextOver,
    &ExportFormats::quicktimeText,
    &ExportFormats::sami,
    &ExportFormats::scantitling,
    &ExportFormats::softniSub,
    &ExportFormats::sonicProducer,
    &ExportFormats::sonicScenarist,
    &ExportFormats::spruceMaestro,
    &ExportFormats::stlGraphic,
    &ExportFormats::stlText,
    &ExportFormats::subrip,
    &ExportFormats::corantine110,
    &ExportFormats::substationAlpha,
    &ExportFormats::text,
    &ExportFormats::textWithoutComments,
    &ExportFormats::timedText,
};

} // namespace

std::span<const ExportFormat *const> ExportRegistry::rows()
{
    return formats;
}

QStringList ExportRegistry::rowLabels()
{
    QStringList labels;
    for (const ExportFormat *row : rows())
        labels << QString::fromUtf8(row->label);
    return labels;
}

const ExportFormat *ExportRegistry::row(const QString &label)
{
    // The last row of a label, as find() takes it.
    const std::span<const ExportFormat *const> table = rows();
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (Text::equalsIgnoreCase(QString::fromUtf8((*it)->label), label))
            return *it;
    }
    return nullptr;
}

ExportRegistry::ExportRegistry(std::span<const ExportFormat *const> table)
{
    for (const ExportFormat *row : table) {
        std::unique_ptr<TitleExporterQV> exporter = row->make();
        const QString label = exporter->GetLabel();
        entries_.push_back({label, std::move(exporter)});
    }
}

ExportRegistry::~ExportRegistry() = default;

QStringList ExportRegistry::labels() const
{
    QStringList labels;
    for (const Entry &entry : entries_)
        labels << entry.label;
    return labels;
}

TitleExporterQV *ExportRegistry::find(const QString &label) const
{
    // A later row of the same label would win, as in the window's dictionary.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (Text::equalsIgnoreCase(it->label, label))
            return it->exporter.get();
    }
    return nullptr;
}
