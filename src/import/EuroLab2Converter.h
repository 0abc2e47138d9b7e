#pragma once

#include "import/cTitlelistConverter.h"

class TimeCode;

// EuroLab 2 lists: records separated by "@" lines. In a record "*in-out"
// gives the 35 mm positions in feet, "REEL n" alone on its line adds n hours
// to every position after it, and every other line is text; italics of RTF
// input come from the italic map.
class EuroLab2Converter : public cTitlelistConverter {
public:
    EuroLab2Converter();

protected:
    void DoConvert(const QString &text) override;

private:
    // A time at the session's rate, frame 0.
    TimeCode time() const;
};
