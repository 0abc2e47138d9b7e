#pragma once

#include "import/cTitlelistConverter.h"

// MTL text: blocks of a header (number with an optional suffix, in, out,
// separated by blanks or tabs) and text lines; "<" and ">" open and close
// italics. A header without text lines takes the next block as its text.
class MTLConverter : public cTitlelistConverter {
public:
    MTLConverter();

    // The rest of a title number from its first character that is not a
    // digit: 12a gives a, 0012 nothing.
    QString GetSuffix(const QString &number) const;

protected:
    void DoConvert(const QString &text) override;
};
