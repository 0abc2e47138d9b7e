#pragma once

#include "export/EBUExporterQV.h"

// "EBU Arte": the EBU STL writer set up for Level-1 teletext subtitles, with
// the teletext spacing attributes at the start of every text row.
class EBUARTEExporterQV : public EBUExporterQV {
public:
    EBUARTEExporterQV();

protected:
    // Alpha yellow, double height, start box, start box.
    void AddFormatEvent(RAMstream &stream) override;
};
