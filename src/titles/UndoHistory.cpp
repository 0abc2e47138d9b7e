#include "titles/UndoHistory.h"

void UndoHistory::backupstate(int caret, const QString &currentText, ChangedSpan changed)
{
    const ChangedSpan span = changed.between(backtext_, currentText);
    undostack.push(caret, backtext_, currentText, span);
    redostack.clear();
    if (undostack.size() > maxEntries + 1)
        undostack.dropBottom();
    span.carry(backtext_, currentText);
}

void UndoHistory::resetundo(int caret, const QString &currentText)
{
    undostack.clear();
    backupstate(caret, currentText);
}

void UndoHistory::follow(const QString &currentText, ChangedSpan changed)
{
    const ChangedSpan span = changed.between(backtext_, currentText);
    if (span.isNone())
        return;
    undostack.rebase(backtext_, currentText, span);
    redostack.rebase(backtext_, currentText, span);
    span.carry(backtext_, currentText);
}

bool UndoHistory::differs(const QString &currentText, ChangedSpan changed) const
{
    return !changed.between(backtext_, currentText).isNone();
}

std::optional<UndoHistory::State> UndoHistory::undo(int caret, const QString &currentText, ChangedSpan changed)
{
    if (!canUndo())
        return std::nullopt;
    return step(undostack, redostack, caret, currentText, changed);
}

std::optional<UndoHistory::State> UndoHistory::redo(int caret, const QString &currentText, ChangedSpan changed)
{
    if (!canRedo())
        return std::nullopt;
    return step(redostack, undostack, caret, currentText, changed);
}

UndoHistory::State UndoHistory::step(UndoStack &from, UndoStack &to, int caret, const QString &currentText,
                                     ChangedSpan changed)
{
    // The current text goes on top of `to`, whose top state is held against
    // backtext until then.
    to.rebase(backtext_, currentText, changed.between(backtext_, currentText));
    State state = from.pop(backtext_);
    to.push(caret, currentText, state.text);
    backtext_ = state.text;
    return state;
}
