#include "export/EBUExporterQV.h"
#include "support/RAMstream.h"
#include "titles/EbuTextCoding.h"

#include <algorithm>

namespace ExportFormats {
extern const ExportFormat ebuArte; // listed in ExportRegistry.cpp
}

namespace {

// Teletext shows subtitles on rows 1 to 23.
constexpr qint32 firstRow = 1;
constexpr qint32 lastRow = 23;
constexpr char doubleHeight = 0x0D;

// "EBU Arte": the EBU STL writer set up for Level-1 teletext subtitles, with
// the teletext spacing attributes at the start of every text row. Its rows
// are double height, so each takes the row under it too: the next row
// starts two rows down, and a title stands as low as its rows let it.
class EBUARTEExporterQV : public EBUExporterQV {
public:
    EBUARTEExporterQV();

protected:
    // A second row break after each row (a double-height row's lower half),
    // then alpha yellow, double height, start box, start box.
    void AddFormatEvent(RAMstream &stream) override;
    // VerticalPosition, or higher where the rows reach below the last row;
    // from the first row where even that is not enough.
    Placement placementOf(const QByteArray &text) const override;
};

} // namespace

constinit const ExportFormat ExportFormats::ebuArte = {
    .label = "EBU Arte",
    .make = makeExporter<EBUARTEExporterQV>,
    .extension = ".stl",
    .options = EBUExporterQV::options,
    .mostTitles = EBUExporterQV::mostSubtitles,
};

EBUARTEExporterQV::EBUARTEExporterQV() : EBUExporterQV(ExportFormats::ebuArte)
{
    DisplayStandardCode = QStringLiteral("1");        // Level-1 teletext
    MaximumNumberOfDisplayableRows = QStringLiteral("23");
    VerticalPosition = 20;                            // teletext row 20
    JustificationCode = 2;
    SubtitleGroupNumber = 1;
    RowsStartPlain = true;
}

void EBUARTEExporterQV::AddFormatEvent(RAMstream &stream)
{
    if (stream.Position() > 0)
        stream.WriteByte(quint8(EbuTextCoding::lineBreak));
    for (const qint32 code : {0x03, 0x0D, 0x0B, 0x0B})
        stream.WriteByte(code);
}

EBUExporterQV::Placement EBUARTEExporterQV::placementOf(const QByteArray &text) const
{
    // Each row break moves one row down; a double-height last row takes
    // the row under it too.
    const qsizetype lastRowStart = text.lastIndexOf(EbuTextCoding::lineBreak) + 1;
    const qsizetype rows = text.count(EbuTextCoding::lineBreak) + 1
                           + (text.indexOf(doubleHeight, lastRowStart) >= 0 ? 1 : 0);
    const qsizetype top = std::min<qsizetype>(VerticalPosition, lastRow + 1 - rows);
    return top >= firstRow ? Placement{qint32(top), true} : Placement{firstRow, false};
}
