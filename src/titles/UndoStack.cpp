#include "titles/UndoStack.h"

void UndoStack::push(int caret, const QString &text, const QString &base, ChangedSpan changed)
{
    states_.push_back(entryOf(caret, text, base, changed));
}

UndoStack::State UndoStack::pop(const QString &base)
{
    const Entry top = std::move(states_.back());
    states_.pop_back();
    return {textOf(top, base), top.caret};
}

void UndoStack::rebase(const QString &from, const QString &to, ChangedSpan changed)
{
    if (states_.empty() || changed.isNone())
        return;
    Entry &top = states_.back();
    ChangedSpan span = top.span;
    span.add(changed);
    top = entryOf(top.caret, textOf(top, from), to, span);
}

void UndoStack::dropBottom()
{
    if (!states_.empty())
        states_.erase(states_.begin());
}

UndoStack::Entry UndoStack::entryOf(int caret, const QString &text, const QString &above, ChangedSpan changed)
{
    const ChangedSpan span = changed.between(above, text);
    if (span.isNone())
        return {caret, span, {}};
    return {caret, span, text.mid(span.prefix, text.size() - span.prefix - span.suffix)};
}

QString UndoStack::textOf(const Entry &entry, const QString &above)
{
    QString text = above;
    if (!entry.span.isNone())
        replaceWithRoom(text, entry.span.prefix, above.size() - entry.span.prefix - entry.span.suffix, entry.middle);
    return text;
}
