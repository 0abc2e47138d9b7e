#pragma once

#include "import/cTitlelistConverter.h"

// Structured Titles: a header block, then one block per title of
// fixed-position lines (number, in and out, text behind a six-character
// prefix). Times are taken over as written.
class StructuredTitlesConverter : public cTitlelistConverter {
public:
    StructuredTitlesConverter();

protected:
    void DoConvert(const QString &text) override;
};
