#pragma once

#include "import/cTitlelistConverter.h"

// BSPlayer lists: a line per title, "{in}{out}text" with the in and out
// points as frame counts from 0 and "|" between the text lines.
class BSPlayerConverter : public cTitlelistConverter {
public:
    BSPlayerConverter();

protected:
    void DoConvert(const QString &text) override;
};
