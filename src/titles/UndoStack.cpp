#include "titles/UndoStack.h"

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

void UndoStack::push(int caret, const QString &text)
{
    if (!states_.empty())
        makeDifference(states_.back(), text);
    states_.push_back({caret, text});
}

UndoStack::State UndoStack::pop()
{
    Entry top = std::move(states_.back());
    states_.pop_back();
    if (!states_.empty())
        makeWhole(states_.back(), top.text);
    return {std::move(top.text), top.caret};
}

void UndoStack::dropBottom()
{
    if (!states_.empty())
        states_.erase(states_.begin());
}

void UndoStack::makeDifference(Entry &entry, const QString &above)
{
    const QString &text = entry.text;
    const qsizetype shorter = std::min(text.size(), above.size());
    const qsizetype prefix = commonStart(text.constData(), above.constData(), shorter);
    const qsizetype suffix = commonEnd(text.constData() + text.size(), above.constData() + above.size(),
                                       shorter - prefix);
    entry.text = text.mid(prefix, text.size() - prefix - suffix);
    entry.whole = false;
    entry.prefix = prefix;
    entry.suffix = suffix;
}

void UndoStack::makeWhole(Entry &entry, const QString &above)
{
    if (entry.whole)
        return;
    QString text;
    text.reserve(entry.prefix + entry.text.size() + entry.suffix);
    text.append(QStringView(above).left(entry.prefix));
    text.append(entry.text);
    text.append(QStringView(above).right(entry.suffix));
    entry.text = std::move(text);
    entry.whole = true;
}
