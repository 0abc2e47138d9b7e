#include "titles/TitleListText.h"

#include "platform/Text.h"
#include "platform/Xml.h"

#include <algorithm>

namespace TitleListText {

QString GetEOL()
{
    return QStringLiteral("\r");
}

QString GetSep()
{
    return QStringLiteral("\r\r");
}

namespace {

constexpr QChar eol = u'\r';
constexpr qsizetype separatorSize = 2;

// The next separator at or after from (and before `before`); -1 when none.
// The separator is two line ends: found as a line end followed by a second,
// which the one-character search (vectorised) finds many times faster than
// a search for two characters in a long list.
qsizetype nextSeparator(QStringView text, qsizetype from, qsizetype before)
{
    const QStringView searched = text.first(before);
    for (qsizetype at = searched.indexOf(eol, from); at >= 0; at = searched.indexOf(eol, at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == eol)
            return at;
    }
    return -1;
}

qsizetype nextSeparator(QStringView text, qsizetype from)
{
    return nextSeparator(text, from, text.size());
}

// Whether the block whose search starts at `at` begins with a line end and
// is not empty: it gives that line end to the block before. The line end is
// the first of the separator, so the earlier block grows by one character
// and this one starts one later.
bool givesLineEnd(QStringView text, qsizetype at)
{
    return at < text.size() && text[at] == eol && (at + 1 == text.size() || text[at + 1] != eol);
}

// Appends the blocks of text found from `at` on, the first one giving
// nothing to a block before it, each ended by the separator `find` finds
// from its search start; stops before a block whose search start `stop`
// accepts (after any line end given to the last block appended) and returns
// that start, or -1 at the end of the text.
template <typename Find, typename Stop>
qsizetype appendBlocks(QList<BlockSpan> &spans, QStringView text, qsizetype at, Find find, Stop stop)
{
    bool first = true;
    while (true) {
        const bool gives = !first && givesLineEnd(text, at);
        if (gives)
            ++spans.last().length;
        if (!first && stop(at))
            return at;
        const qsizetype found = find(at);
        const qsizetype start = gives ? at + 1 : at;
        spans.append({start, (found < 0 ? text.size() : found) - start});
        first = false;
        if (found < 0)
            return -1;
        at = found + separatorSize;
    }
}

// Whether an old block's search started at `at` (text after the edit,
// where the old blocks lie `shift` units later): a block that took a line
// end from the block before starts one later than its search. Only blocks
// in the unchanged end of the text are asked, so the characters read lie
// there too.
qsizetype oldBlockSearchedAt(const QList<BlockSpan> &spans, QStringView text, qsizetype at, qsizetype shift,
                             qsizetype from)
{
    const auto startOf = [&](qsizetype k) { return spans[k].start + shift; };
    qsizetype k = std::lower_bound(spans.begin() + from, spans.end(), at - shift,
                                   [](const BlockSpan &span, qsizetype value) { return span.start < value; })
                  - spans.begin();
    for (; k < spans.size() && startOf(k) <= at + 1; ++k) {
        const BlockSpan &before = spans[k - 1];
        const bool took = before.length > 0 && text[before.start + before.length - 1 + shift] == eol;
        if (startOf(k) - (took ? 1 : 0) == at)
            return k;
    }
    return -1;
}

} // namespace

QList<BlockSpan> splitBlockSpans(QStringView text)
{
    QList<BlockSpan> spans;
    if (!text.isEmpty())
        appendBlocks(
            spans, text, 0, [text](qsizetype at) { return nextSeparator(text, at); }, [](qsizetype) { return false; });
    return spans;
}

QList<QStringView> splitBlockViews(const QString &text)
{
    QList<QStringView> blocks;
    const QList<BlockSpan> spans = splitBlockSpans(text);
    blocks.reserve(spans.size());
    for (const BlockSpan &span : spans)
        blocks << QStringView(text).mid(span.start, span.length);
    return blocks;
}

BlockSplice resplitBlockSpans(QList<BlockSpan> &spans, QStringView text, const ChangedSpan &changed)
{
    const qsizetype oldSize = spans.isEmpty() ? 0 : spans.last().start + spans.last().length;
    if (changed.isNone())
        return {spans.size(), 0, 0};
    const qsizetype shorter = std::min(oldSize, text.size());
    const qsizetype prefix = std::min(changed.prefix, shorter);
    const qsizetype suffix = std::min(changed.suffix, shorter - prefix);
    const qsizetype shift = text.size() - oldSize;
    if (text.isEmpty() || spans.isEmpty()) {
        const qsizetype removed = spans.size();
        spans = splitBlockSpans(text);
        return {0, removed, spans.size()};
    }
    // From the last block starting before the change whose first character
    // is no line end (the first block at worst): the blocks before it and
    // how they end stay as they were.
    qsizetype first = std::upper_bound(spans.begin(), spans.end(), prefix,
                                       [](qsizetype value, const BlockSpan &span) { return value <= span.start; })
                      - spans.begin() - 1;
    while (first > 0 && text[spans[first].start] == eol)
        --first;
    first = std::max<qsizetype>(first, 0);
    // Behind the change the search meets an old block's search start, in
    // the unchanged end with the characters that tell whether that block
    // took a line end: from there on it finds the old blocks again.
    const qsizetype unchanged = text.size() - suffix + 3;
    QList<BlockSpan> found;
    qsizetype resumed = spans.size();
    // No two line ends stood together inside an old block before its end,
    // and the text is as it was before the change and after it (moved): the
    // search for a block's end looks through the change, not through the
    // rest of a long line again.
    const qsizetype clear = std::min(prefix, spans[first].start + spans[first].length) - 1;
    const qsizetype tail = text.size() - suffix;
    const auto find = [&](qsizetype at) {
        at = std::max(at, clear);
        const qsizetype inChange = nextSeparator(text, at, std::max(at, tail));
        if (inChange >= 0)
            return inChange;
        at = std::max(at, tail);
        const qsizetype k = std::upper_bound(spans.begin(), spans.end(), at - shift,
                                             [](qsizetype value, const BlockSpan &span) { return value < span.start; })
                            - spans.begin() - 1;
        if (k >= 0)
            at = std::max(at, spans[k].start + spans[k].length - 1 + shift);
        return nextSeparator(text, at);
    };
    const qsizetype end = appendBlocks(found, text, spans[first].start, find, [&](qsizetype at) {
        if (at < unchanged)
            return false;
        const qsizetype k = oldBlockSearchedAt(spans, text, at, shift, first + 1);
        resumed = k < 0 ? resumed : k;
        return k >= 0;
    });
    if (end < 0)
        resumed = spans.size();
    // The block that took a line end at the meeting point is among the found.
    for (qsizetype k = resumed; k < spans.size(); ++k)
        spans[k].start += shift;
    // The blocks behind move once at most, not at all when as many came as
    // went: in a long list they are most of it.
    const BlockSplice splice{first, resumed - first, found.size()};
    if (splice.added > splice.removed)
        spans.insert(first + splice.removed, splice.added - splice.removed, {});
    else if (splice.added < splice.removed)
        spans.remove(first + splice.added, splice.removed - splice.added);
    std::copy(found.begin(), found.end(), spans.begin() + first);
    return splice;
}

QStringList splitBlocks(const QString &text)
{
    QStringList blocks;
    for (const QStringView block : splitBlockViews(text))
        blocks << block.toString();
    return blocks;
}

QString joinBlocks(const QStringList &blocks)
{
    return blocks.join(GetSep());
}

bool isBlankBlock(QStringView block)
{
    for (const QChar c : block) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

QString filterKeepingLines(const QString &text, QString (*filter)(const QString &))
{
    QString whole = filter(text);
    if (whole.size() == text.size())
        return whole;
    QString out;
    out.reserve(whole.size());
    const qsizetype size = text.size();
    qsizetype lastEnd = 0; // the length of the line end that ends out
    for (qsizetype at = 0;;) {
        qsizetype end = at;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const qsizetype endLength =
            end == size ? 0 : (text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n' ? 2 : 1);
        const QString line = text.mid(at, end - at);
        const QString kept = filter(line);
        if (kept.isEmpty() && !line.isEmpty()) {
            if (endLength == 0)
                out.chop(lastEnd);
        } else {
            out += kept;
            out += QStringView(text).mid(end, endLength);
            lastEnd = endLength;
        }
        if (endLength == 0)
            return out;
        at = end + endLength;
    }
}

QString withoutControlCharacters(const QString &text)
{
    QString out = text;
    out.replace(u'\t', GetEOL());
    return Text::normalizeLineEnds(filterKeepingLines(out, Xml::legalCharacters), GetEOL());
}

QString fromPlainText(const QString &text)
{
    QString out = Text::normalizeLineEnds(text, GetEOL());
    if (out.contains(GetSep()))
        return out;
    out.replace(GetEOL(), GetSep());
    out.replace(u'\t', GetEOL());
    return out;
}

QString splitLongLines(const QString &text, int maxLength)
{
    const QChar eol = GetEOL().front();
    QString out;
    qsizetype done = 0; // text before this is in out
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != eol)
            continue;
        // Cut points, each kept off the middle of a surrogate pair.
        for (qsizetype cut = lineStart + maxLength; cut < i; cut += maxLength) {
            if (text[cut].isLowSurrogate() && cut - 1 > done)
                --cut;
            out += QStringView(text).mid(done, cut - done);
            out += eol;
            done = cut;
        }
        lineStart = i + 1;
    }
    if (done == 0)
        return text;
    out += QStringView(text).mid(done);
    return out;
}

} // namespace TitleListText
