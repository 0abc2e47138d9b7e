#pragma once

#include "import/cTitlelistConverter.h"

#include <optional>

// The list layout Softitrage and Softitler share: a header whose lines name
// the time format, a body opened by the line "[BODY]" with a block per title
// ("[number]", an in line, an out line, text lines; an empty line before a
// time line passed over where the times follow it) and a footer opened by
// "[FOOTER]". "[L]" and "[N]" are dropped and "[I]", "[/I]" become italic
// tags. The two formats differ in how a time line and a text line are read.
class SoftitrageLayout : public cTitlelistConverter {
protected:
    using cTitlelistConverter::cTitlelistConverter;

    void DoConvert(const QString &text) override;

    // The time of an in or out line, in video mode (the header or footer
    // named a video time format) or in film mode; none for a film position
    // past the day, which skips its title.
    virtual std::optional<QString> Time(const QString &line, bool video) = 0;
    // A text line as the title keeps it.
    virtual QString TextLine(const QString &line) = 0;
};
