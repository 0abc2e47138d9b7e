#pragma once

#include "import/EBUConverter.h"

// EBU STL files of teletext subtitles: read as EBU STL, with every title
// given its teletext row as a vertical word and its first teletext colour
// code as a colour word.
class EBUConverterTeletext : public EBUConverter {
public:
    EBUConverterTeletext();

protected:
    bool ShowVertical() override { return true; }
    // The colour word of the first teletext alpha colour code the text holds,
    // the codes tried in the order red, green, yellow, blue, magenta, cyan,
    // white, black; "" for none.
    QString DetectComments(const QByteArray &filteredText) override;
};
