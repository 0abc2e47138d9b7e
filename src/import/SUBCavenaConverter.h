#pragma once

#include "import/cTitlelistConverter.h"

// Cavena SUB text lists: a line holding "in\out" (TimecodeDigits::
// isLabelPair, blanks beside the labels allowed) opens each title, the
// lines after it are its text, "* " lines are comments; markup in angle
// brackets is removed from the text.
class SUBCavenaConverter : public cTitlelistConverter {
public:
    SUBCavenaConverter();

    // The line with every tag ("<" up to the next ">") removed, the text
    // between tags kept.
    QString StripTags(const QString &line) const;

protected:
    void DoConvert(const QString &text) override;
};
