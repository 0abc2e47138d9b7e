/*
 * Finds and replaces text by character positions counted from 1, while the searching itself runs
 * on UTF-16 indexes. findfunction returns the position of a match or 0, and isHit tells whether
 * that position lies in the range. replaceAll cuts the text into before, range and after, rebuilds
 * the range and returns the joined text with a selection.
 */
#include "document/TextSearch.h"

#include "platform/Text.h"

namespace TextSearch {

namespace {

bool pairAt(const QString &text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
}

} // namespace

qint32 findfunction(const QString &text, const QString &find, qint32 start, qint32 end,
                    bool casesensitive)
{
    if (find.isEmpty())
        return 0;
    // The search goes by UTF-16 index, and the position is counted on from
    // one occurrence to the next: passing many that differ in case reads the
    // text once, not once each.
    qsizetype at = text.indexOf(find, Text::utf16Index(text, qMax(start, 1) - 1), Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    qint32 position = Text::charPosition(text, int(at)) + 1;
    if (!casesensitive)
        return position;
    // Candidates are found ignoring case and compared exactly here. The loop also stops beyond
    // end, so the result can exceed end and needs isHit.
    while (position <= end && QStringView(text).sliced(at, find.size()) != find) {
        // Stepping over a whole surrogate pair keeps the next search from starting inside a
        // character.
        const qsizetype next = text.indexOf(find, at + (pairAt(text, at) ? 2 : 1), Qt::CaseInsensitive);
        if (next < 0)
            return 0;
        position += Text::length(QStringView(text).sliced(at, next - at));
        at = next;
    }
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
    // A reversed range becomes empty: start 4 and end 2 in five characters give first 4, last 3.
    const qint32 last = qBound(first - 1, end, textLength);
    const QString before = Text::left(text, first - 1);
    const QString range = Text::mid(text, first, last - first + 1);
    const QString after = Text::mid(text, last + 1);

    ReplaceAllResult r;
    QString replaced;
    if (!find.isEmpty()) {
        // By UTF-16 index within the range, so many occurrences cost one pass.
        const Qt::CaseSensitivity cs = casesensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        qsizetype from = 0;
        // The search resumes behind each match, so inserted text is not searched again.
        for (qsizetype at; (at = range.indexOf(find, from, cs)) >= 0; from = at + find.size()) {
            replaced += QStringView(range).sliced(from, at - from);
            replaced += replacement;
            ++r.count;
        }
        replaced += QStringView(range).sliced(from);
    } else {
        replaced = range;
    }

    r.text = before + replaced + after;
    r.selStart = Text::length(before);
    // Without a match the range stays selected; otherwise an empty selection follows the rebuilt
    // range.
    if (r.count < 1) {
        r.selLength = Text::length(range);
    } else {
        r.selStart += Text::length(replaced);
        r.selLength = 0;
    }
    return r;
}

} // namespace TextSearch
