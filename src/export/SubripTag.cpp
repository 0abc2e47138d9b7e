#include "export/SubripTag.h"

#include <algorithm>

namespace SubripTag {

namespace {

// ffmpeg's room for the text between the "<" (or "</") and the ">".
constexpr qsizetype longestInside = 127;

// The bytes of c in UTF-8 (half a surrogate pair counting half of four).
qsizetype utf8Size(QChar c)
{
    return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
}

bool isNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'/';
}

} // namespace

Tag tagAt(QStringView text, qsizetype at)
{
    // A "<" before another opens nothing: the text between them ends at no ">".
    qsizetype from = at + 1;
    const bool closing = from < text.size() && text[from] == u'/';
    if (closing)
        ++from;
    qsizetype end = from;
    for (qsizetype bytes = 0; end < text.size() && text[end] != u'<' && text[end] != u'>'; ++end) {
        bytes += utf8Size(text[end]);
        if (bytes > longestInside)
            return {};
    }
    if (end == text.size() || text[end] != u'>')
        return {};
    const QStringView inside = text.sliced(from, end - from);
    qsizetype blanks = 0;
    while (blanks < inside.size() && inside[blanks] == u' ')
        ++blanks;
    const qsizetype nameEnd = inside.indexOf(u' ', blanks);
    const QStringView name = inside.sliced(blanks, (nameEnd < 0 ? inside.size() : nameEnd) - blanks);
    const qsizetype size = end + 1 - at;
    const char16_t letter = name.size() == 1 ? name[0].unicode() | 0x20 : 0; // an ASCII letter in lower case
    if (letter == u'i' || letter == u'b' || letter == u'u')
        return {Kind::Face, size, closing, letter};
    if (name.compare(u"br", Qt::CaseInsensitive) == 0 || name.compare(u"br/", Qt::CaseInsensitive) == 0)
        return {Kind::LineBreak, size, closing};
    const bool afterAnother = at > 0 && text[at - 1] == u'<';
    if (letter == u's' || name.compare(u"font", Qt::CaseInsensitive) == 0
        || (blanks == 0 && (closing || !afterAnother) && std::all_of(name.begin(), name.end(), isNameCharacter)))
        return {Kind::Dropped, size, closing};
    return {};
}

} // namespace SubripTag
