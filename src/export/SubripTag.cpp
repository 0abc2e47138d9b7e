#include "export/SubripTag.h"

namespace SubripTag {

std::optional<Angle> angleAt(QStringView text, qsizetype at)
{
    qsizetype from = at + 1;
    const bool closing = from < text.size() && text[from] == u'/';
    if (closing)
        ++from;
    qsizetype end = from;
    while (end < text.size() && text[end] != u'<' && text[end] != u'>' && text[end] != u'\r')
        ++end;
    if (end == text.size() || text[end] != u'>')
        return std::nullopt;
    return Angle{closing, text.mid(from, end - from)};
}

bool isReadersTag(const Angle &angle)
{
    if (angle.inside.isEmpty())
        return false;
    const QChar c = angle.inside.front();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace SubripTag
