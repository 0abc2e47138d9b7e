#pragma once

#include "import/cTitlelistConverter.h"

// Ledit10 lists: a line that begins with "*" opens a title and gives its in
// and out points (timecodes, 35 mm feet or frame counts), the lines after it
// are its text and a line that begins with "@" closes it. Italics of RTF
// input come from the italic map.
class Ledit10Converter : public cTitlelistConverter {
public:
    Ledit10Converter();

protected:
    void DoConvert(const QString &text) override;

private:
    // One point of title in the form its title line's in point has: feet,
    // a frame count, else a label by the one rule of labels.
    QString point(cTitle &title, const QString &value, const QString &in);
};
