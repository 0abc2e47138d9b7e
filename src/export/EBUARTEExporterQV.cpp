#include "export/EBUARTEExporterQV.h"

#include "support/RAMstream.h"

EBUARTEExporterQV::EBUARTEExporterQV()
{
    mylabel = QStringLiteral("EBU Arte");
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
