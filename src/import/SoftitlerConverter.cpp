#include "import/SoftitlerConverter.h"

#include "import/ReaderContext.h"

#include <algorithm>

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
    // follows it is no part of the time, but for a digit, which makes the
    // line a label with a blank inside ("00:00 :03:00"), read whole and
    // refused, never as its first word.
    const std::optional<QString> rest = ReaderContext::afterWords(line, 1);
    if (rest && std::any_of(rest->begin(), rest->end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return line.trimmed();
    return ReaderContext::words(line).value(0);
}

QString SoftitlerConverter::TextLine(const QString &line)
{
    if (line.contains(QStringLiteral("<i>"), Qt::CaseInsensitive)
        && !line.contains(QStringLiteral("</i>"), Qt::CaseInsensitive))
        return line + QStringLiteral("</i>");
    return line;
}
