#include "import/SoftitlerConverter.h"

#include "platform/Text.h"

namespace ImportFormats {
extern const ImportFormat softitler; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::softitler = {
    .label = "Softitler",
    .converter = makeConverter<SoftitlerConverter>,
};

SoftitlerConverter::SoftitlerConverter() : SoftitrageLayout(ImportFormats::softitler) {}

QString SoftitlerConverter::Time(const QString &line, bool)
{
    // The time is the line up to its first blank, in film and in video mode:
    // what follows it is no part of the time.
    return Text::field(line, QStringLiteral(" "), 1);
}

QString SoftitlerConverter::TextLine(const QString &line)
{
    if (line.contains(QStringLiteral("<i>"), Qt::CaseInsensitive)
        && !line.contains(QStringLiteral("</i>"), Qt::CaseInsensitive))
        return line + QStringLiteral("</i>");
    return line;
}
