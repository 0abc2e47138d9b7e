#include "import/SoftitlerConverter.h"

#include "import/ReaderContext.h"

namespace ImportFormats {
extern const ImportFormat softitler; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::softitler = {
    .label = "Softitler",
    .converter = makeConverter<SoftitlerConverter>,
};

SoftitlerConverter::SoftitlerConverter() : SoftitrageLayout(ImportFormats::softitler) {}

std::optional<QString> SoftitlerConverter::Time(const QString &line, bool)
{
    // The time is the line's first word, in film and in video mode: what
    // follows it is no part of the time.
    return ReaderContext::words(line).value(0);
}

QString SoftitlerConverter::TextLine(const QString &line)
{
    if (line.contains(QStringLiteral("<i>"), Qt::CaseInsensitive)
        && !line.contains(QStringLiteral("</i>"), Qt::CaseInsensitive))
        return line + QStringLiteral("</i>");
    return line;
}
