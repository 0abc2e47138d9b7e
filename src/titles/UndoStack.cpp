/*
 * Keeps a chain of differences: the top state is spelled out against a base text held outside the
 * stack, and each lower one against the text of the state above it. A lower state can therefore be
 * rebuilt only by applying the upper ones first, from the top down. Pushing, popping and rebasing
 * keep that chain true by touching the top entry alone.
 */
#include "titles/UndoStack.h"

void UndoStack::State::applyTo(QString &above) const
{
    if (!span.isNone())
        replaceWithRoom(above, span.prefix, removedFrom(above), middle);
}

qsizetype UndoStack::State::removedFrom(const QString &above) const
{
    return span.isNone() ? 0 : above.size() - span.prefix - span.suffix;
}

UndoStack::State UndoStack::State::inverse(int caret, const QString &above) const
{
    // The two texts agree outside the span whichever way it is read.
    if (span.isNone())
        return {caret, span, {}};
    return {caret, span, above.mid(span.prefix, removedFrom(above))};
}

void UndoStack::push(int caret, const QString &text, const QString &base, ChangedSpan changed, int selected)
{
    states_.push_back(stateOf(caret, text, base, changed));
    states_.back().selected = selected;
}

UndoStack::State UndoStack::pop()
{
    State top = std::move(states_.back());
    states_.pop_back();
    return top;
}

void UndoStack::rebase(const QString &from, const QString &to, ChangedSpan changed)
{
    if (states_.empty())
        return;
    const ChangedSpan moved = changed.between(from, to);
    if (moved.isNone())
        return;
    State &top = states_.back();
    // A top state equal to its base has no middle to merge: its text is `from`, so the difference
    // is taken afresh.
    if (top.span.isNone()) {
        const int selected = top.selected;
        top = stateOf(top.caret, from, to, moved);
        top.selected = selected;
        return;
    }
    // The top state's text over both spans, made from its parts: before its
    // own span it is `from`, inside it its middle, after it `from` again.
    ChangedSpan both = top.span;
    both.add(moved);
    const QStringView old(from);
    QString middle;
    middle.reserve(top.middle.size() + (top.span.prefix - both.prefix) + (top.span.suffix - both.suffix));
    middle.append(old.mid(both.prefix, top.span.prefix - both.prefix));
    middle.append(top.middle);
    middle.append(old.mid(old.size() - top.span.suffix, top.span.suffix - both.suffix));
    const QStringView under = QStringView(to).mid(both.prefix, to.size() - both.prefix - both.suffix);
    // With from "abcd", to "aYcd" and a top text "abXd", the joint span keeps one unit at either
    // end, middle becomes "bX" and under "Yc". Comparing the two again trims what the new base
    // shares with the state. The result counts from the cut, hence the both offsets added below.
    const ChangedSpan inner = ChangedSpan::everywhere().between(under, middle);
    if (inner.isNone()) {
        top = {top.caret, inner, {}, top.selected};
        return;
    }
    top.span = {both.prefix + inner.prefix, both.suffix + inner.suffix};
    top.middle = middle.mid(inner.prefix, middle.size() - inner.prefix - inner.suffix);
}

void UndoStack::dropBottom()
{
    // No other state is held against the bottom one, so it can go without rewriting a neighbour.
    if (!states_.empty())
        states_.erase(states_.begin());
}

UndoStack::State UndoStack::stateOf(int caret, QStringView text, QStringView above, ChangedSpan changed)
{
    const ChangedSpan span = changed.between(above, text);
    if (span.isNone())
        return {caret, span, {}};
    return {caret, span, text.mid(span.prefix, text.size() - span.prefix - span.suffix).toString()};
}
