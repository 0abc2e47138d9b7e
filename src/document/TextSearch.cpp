#include "document/TextSearch.h"

#include "platform/Text.h"

namespace TextSearch {

qint32 findfunction(const QString &text, const QString &find, qint32 start, qint32 end,
                    bool casesensitive)
{
    if (find.isEmpty())
        return 0;
    const int length = Text::length(find);
    qint32 position = Text::indexOfIgnoreCase(text, find, qMax(start, 1));
    if (!casesensitive)
        return position;
    while (position > 0 && position <= end && Text::mid(text, position, length) != find)
        position = Text::indexOfIgnoreCase(text, find, position + 1);
    return position;
}

bool isHit(qint32 position, qint32 end)
{
    return position >= 1 && position <= end;
}

ReplaceAllResult replaceAll(const QString &text, const QString &find, qint32 start, qint32 end,
                            bool casesensitive, const QString &replacement)
{
    const qint32 textLength = Text::length(text);
    const qint32 first = qBound(1, start, textLength + 1);
    const qint32 last = qBound(first - 1, end, textLength);
    const QString before = Text::left(text, first - 1);
    const QString range = Text::mid(text, first, last - first + 1);
    const QString after = Text::mid(text, last + 1);

    ReplaceAllResult r;
    QString replaced;
    if (!find.isEmpty()) {
        const int findLength = Text::length(find);
        int from = 1;
        for (;;) {
            const int at = casesensitive ? Text::indexOfExact(range, find, from)
                                         : Text::indexOfIgnoreCase(range, find, from);
            if (at < 1)
                break;
            replaced += Text::mid(range, from, at - from) + replacement;
            from = at + findLength;
            ++r.count;
        }
        replaced += Text::mid(range, from);
    } else {
        replaced = range;
    }

    r.text = before + replaced + after;
    r.selStart = Text::length(before);
    if (r.count < 1) {
        r.selLength = Text::length(range);
    } else {
        r.selStart += Text::length(replaced);
        r.selLength = 0;
    }
    return r;
}

} // namespace TextSearch
