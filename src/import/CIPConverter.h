#pragma once

#include "import/cTitlelistConverter.h"

// CIP Tempo lists: a record per title, introduced by a line "#number<tab>in
// <tab>out"; the lines below it up to the next "#" line are its text. A
// title of RTF input with an italic line gets the style line "/style italic".
class CIPConverter : public cTitlelistConverter {
public:
    CIPConverter();

protected:
    void DoConvert(const QString &text) override;
};
