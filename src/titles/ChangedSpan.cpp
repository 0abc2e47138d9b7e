/*
 * Narrows the region where two states of a text can differ and copies just that region across.
 * Spans made by edit() are merged by add(); between() compares only the middle they leave open,
 * and carry() splices that middle into the target through replaceWithRoom(). Prefix and suffix may
 * exceed a text's length, so between() and carry() clamp them first.
 */
#include "titles/ChangedSpan.h"

#include <algorithm>
#include <cstring>

namespace {

// Length of the common start of a and b (n characters at most), compared
// in blocks with memcmp before the last block character by character.
qsizetype commonStart(const QChar *a, const QChar *b, qsizetype n)
{
    constexpr qsizetype block = 2048;
    qsizetype i = 0;
    while (i + block <= n && std::memcmp(a + i, b + i, block * sizeof(QChar)) == 0)
        i += block;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// The same for the common end of the characters before aEnd and bEnd.
qsizetype commonEnd(const QChar *aEnd, const QChar *bEnd, qsizetype n)
{
    constexpr qsizetype block = 2048;
    qsizetype i = 0;
    while (i + block <= n && std::memcmp(aEnd - i - block, bEnd - i - block, block * sizeof(QChar)) == 0)
        i += block;
    while (i < n && aEnd[-1 - i] == bEnd[-1 - i])
        ++i;
    return i;
}

} // namespace

ChangedSpan ChangedSpan::edit(qsizetype position, qsizetype removed, qsizetype size)
{
    const qsizetype start = std::clamp<qsizetype>(position, 0, size);
    // Two units removed at 4 from a text of 10 give {4, 4}.
    return {start, std::max<qsizetype>(0, size - start - std::max<qsizetype>(0, removed))};
}

void ChangedSpan::add(const ChangedSpan &later)
{
    // Only what both spans leave untouched still agrees: {4, 4} with {7, 1} gives {4, 1}.
    prefix = std::min(prefix, later.prefix);
    suffix = std::min(suffix, later.suffix);
}

ChangedSpan ChangedSpan::between(QStringView before, QStringView after) const
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = std::min(prefix, shorter);
    // The suffix gets only what the prefix left of the shorter text, so they never overlap: "aa"
    // against "aaa" gives {2, 0}, one unit inserted at the end.
    qsizetype end = std::min(suffix, shorter - start);
    const qsizetype open = shorter - start - end;
    start += commonStart(before.data() + start, after.data() + start, open);
    end += commonEnd(before.data() + before.size() - end, after.data() + after.size() - end,
                     shorter - start - end);
    // With unequal sizes, covering the shorter text means a pure insertion or deletion, not
    // equality.
    if (before.size() == after.size() && start + end == before.size())
        return none();
    return {start, end};
}

void ChangedSpan::carry(QString &target, QStringView source) const
{
    if (isNone())
        return;
    const qsizetype shorter = std::min(target.size(), source.size());
    const qsizetype start = std::min(prefix, shorter);
    const qsizetype end = std::min(suffix, shorter - start);
    replaceWithRoom(target, start, target.size() - start - end, source.mid(start, source.size() - start - end));
}

void replaceWithRoom(QString &text, qsizetype position, qsizetype removed, QStringView inserted)
{
    const qsizetype size = text.size() - removed + inserted.size();
    // Shared storage would be copied by the replace anyway, so it takes the path that reserves
    // spare room.
    if (text.isDetached() && text.capacity() >= size) {
        text.replace(position, removed, inserted.data(), inserted.size());
        return;
    }
    QString out;
    out.reserve(size + size / 16 + 256);
    out.append(QStringView(text).left(position));
    out.append(inserted);
    out.append(QStringView(text).mid(position + removed));
    text = std::move(out);
}
