#pragma once

#include "import/SoftitrageLayout.h"

// Softitrage lists: video timecodes taken as written, or 35 mm positions
// "reel.feet.frames"; italic runs kept as the text marks them.
class SoftitrageConverter : public SoftitrageLayout {
public:
    SoftitrageConverter();

protected:
    std::optional<QString> Time(const QString &line, bool video) override;
    QString TextLine(const QString &line) override;
};
