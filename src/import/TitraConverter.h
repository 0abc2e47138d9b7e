#pragma once

#include "import/cTitlelistConverter.h"

// Titra: blocks after "@" lines; a block's first line gives in and out in
// 35 mm feet and frames, the others are text, "**" lines remarks. A block
// without its positions is skipped and reported; a file without any is
// refused.
class TitraConverter : public cTitlelistConverter {
public:
    TitraConverter();

protected:
    void DoConvert(const QString &text) override;
};
