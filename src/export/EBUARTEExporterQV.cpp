#include "export/EBUExporterQV.h"
#include "export/ExportFormats.h"
#include "support/RAMstream.h"

namespace {

// "EBU Arte": the EBU STL writer set up for Level-1 teletext subtitles, with
// the teletext spacing attributes at the start of every text row.
class EBUARTEExporterQV : public EBUExporterQV {
public:
    EBUARTEExporterQV();

protected:
    // Alpha yellow, double height, start box, start box.
    void AddFormatEvent(RAMstream &stream) override;
};

} // namespace

constinit const ExportFormat ExportFormats::ebuArte = {
    .label = "EBU Arte",
    .make = makeExporter<EBUARTEExporterQV>,
    .extension = ".stl",
    .options = EBUExporterQV::options,
};

EBUARTEExporterQV::EBUARTEExporterQV() : EBUExporterQV(ExportFormats::ebuArte)
{
    DisplayStandardCode = QStringLiteral("1");        // Level-1 teletext
    MaximumNumberOfDisplayableRows = QStringLiteral("23");
    VerticalPosition = 20;                            // teletext row 20
    JustificationCode = 2;
    SubtitleGroupNumber = 1;
}

void EBUARTEExporterQV::AddFormatEvent(RAMstream &stream)
{
    for (const qint32 code : {0x03, 0x0D, 0x0B, 0x0B})
        stream.WriteByte(code);
}
