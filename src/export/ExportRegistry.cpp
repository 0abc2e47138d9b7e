#include "export/ExportRegistry.h"

#include "export/AdobeEncoreImageExporterQV.h"
#include "export/AdobeEncoreTextExporterQV.h"
#include "export/AvidDSExporterQV.h"
#include "export/BNDExporter.h"
#include "export/CinecanvasExporterQV.h"
#include "export/CinetypTimecodeExporterQV.h"
#include "export/Corantine110ExporterQV.h"
#include "export/DCDMSubtitleExporter.h"
#include "export/EBUARTEExporterQV.h"
#include "export/EBUExporterQV.h"
#include "export/EDLExporterQV.h"
#include "export/FABExporterQV.h"
#include "export/FCPXMLExporterQV.h"
#include "export/QuicktimeTextExporterQV.h"
#include "export/SAMIExporter.h"
#include "export/SMILExporter.h"
#include "export/SMILTextExporter.h"
#include "export/STLGraphicExporterQV.h"
#include "export/STLTextExporterQV.h"
#include "export/SoftniSUBConverter.h"
#include "export/SonicProducerExporterQV.h"
#include "export/SonicScenaristExporterQV.h"
#include "export/SpruceMaestroExporterQV.h"
#include "export/SubripExporterQV.h"
#include "export/SubstationAlphaExporterQV.h"
#include "export/SwedishListExporterQV.h"
#include "export/TextExporterQV.h"
#include "export/TextSimpleExporterQV.h"
#include "export/TimedTextExporterQV.h"
#include "platform/Text.h"

namespace {

template <class Exporter, auto... arguments>
std::unique_ptr<TitleExporterQV> make()
{
    return std::make_unique<Exporter>(arguments...);
}

// The formats of the export menu, in its order (which follows the classes'
// names, not the labels). Each label is what the row's exporter answers to
// GetLabel.
const ExportRegistry::Row formats[] = {
    {"Adobe Encore Image", make<AdobeEncoreImageExporterQV>},
    {"Adobe Encore Text", make<AdobeEncoreTextExporterQV>},
    {"Avid DS", make<AvidDSExporterQV>},
    {"Blue Ray BDN", make<BNDExporter>},
    {"Cinetyp Timecode", make<CinetypTimecodeExporterQV>},
    {"DLP Cinema", make<CinecanvasExporterQV>},
    {"Digital Cinema Distribution Master Subtitle", make<DCDMSubtitleExporter>},
    {"EBU (stl binary)", make<EBUExporterQV>},
    {"EBU Arte", make<EBUARTEExporterQV>},
    {"EDL CMX3600", make<EDLExporterQV, false>},
    {"EDL Premiere", make<EDLExporterQV, true>},
    {"FAB", make<FABExporterQV>},
    {"Final Cut Pro XML", make<FCPXMLExporterQV>},
    {"QuickTime SMIL", make<SMILExporter>},
    {"QuickTime SMIL Text (under)", make<SMILTextExporter, false>},
    {"QuickTime SMIL Text (over)", make<SMILTextExporter, true>},
    {"Quicktime Text", make<QuicktimeTextExporterQV>},
    {"SAMI", make<SAMIExporter>},
    {"Scantitling", make<SwedishListExporterQV>},
    {"SoftNI SUB", make<SoftniSUBConverter>},
    {"Sonic Producer", make<SonicProducerExporterQV>},
    {"Sonic Scenarist", make<SonicScenaristExporterQV>},
    {"Spruce Maestro", make<SpruceMaestroExporterQV>},
    {"STL Graphic", make<STLGraphicExporterQV>},
    {"STL Text", make<STLTextExporterQV>},
    {"Subrip", make<SubripExporterQV>},
    {"Corantine 1.1", make<Corantine110ExporterQV>},
    {"Substation Alpha", make<SubstationAlphaExporterQV>},
    {"Text", make<TextExporterQV>},
    {"Text without comments", make<TextSimpleExporterQV>},
    {"Timed Text", make<TimedTextExporterQV>},
};

} // namespace

std::span<const ExportRegistry::Row> ExportRegistry::rows()
{
    return formats;
}

QStringList ExportRegistry::rowLabels()
{
    QStringList labels;
    for (const Row &row : rows())
        labels << QString::fromUtf8(row.label);
    return labels;
}

ExportRegistry::ExportRegistry(std::span<const Row> table)
{
    for (const Row &row : table) {
        std::unique_ptr<TitleExporterQV> exporter = row.make();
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
