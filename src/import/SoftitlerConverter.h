#pragma once

#include "import/SoftitrageLayout.h"

// Softitler lists: the Softitrage layout with its times taken as text and an
// italic run closed at the end of its line.
class SoftitlerConverter : public SoftitrageLayout {
public:
    SoftitlerConverter();

protected:
    std::optional<QString> Time(const QString &line, bool video) override;
    QString TextLine(const QString &line) override;
};
