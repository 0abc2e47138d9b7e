#pragma once

#include "import/cTitlelistConverter.h"

// Plain transcripts: running text whose paragraphs are separated by empty
// lines, cut into numbered titles of limited length without times.
class TransscriptConverter : public cTitlelistConverter {
public:
    TransscriptConverter();

    // The title texts of one paragraph: at most twice charactercount
    // characters of words each (blanks not counted), ending after a
    // punctuation mark where one falls near the end.
    QStringList Wrap(const QString &text) const;

protected:
    void DoConvert(const QString &text) override;
};
