#pragma once

#include "import/cTitlelistConverter.h"

#include <QSet>

// Titra 3 lists: after a preamble that the first blank line ends, a header
// line "length feet frames" (it begins with "0") opens each title, its text
// lines follow and a blank line ends it. Titles are named after their feet.
class cBabelFishConverter : public cTitlelistConverter {
public:
    cBabelFishConverter();

protected:
    void DoConvert(const QString &text) override;

private:
    // The title of one header line; names holds the names given so far.
    cTitle header(const QString &line, QSet<QString> &names, qint32 number);
};
