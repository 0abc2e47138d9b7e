#pragma once

#include "import/cTitlelistConverter.h"

// Sonic Producer: tab-separated lines of number, in, out and a text line; a
// line without a number carries another text line of the title above.
class SonicProducerConverter : public cTitlelistConverter {
public:
    SonicProducerConverter();

protected:
    void DoConvert(const QString &text) override;
};
