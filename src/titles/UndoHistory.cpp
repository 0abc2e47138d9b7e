#include "titles/UndoHistory.h"

void UndoHistory::backupstate(int caret, const QString &currentText)
{
    undostack.push(caret, backtext);
    redostack.clear();
    if (undostack.size() > maxEntries + 1)
        undostack.dropBottom();
    backtext = currentText;
}

void UndoHistory::resetundo(int caret, const QString &currentText)
{
    undostack.clear();
    backupstate(caret, currentText);
}

std::optional<UndoHistory::State> UndoHistory::undo(int caret, const QString &currentText)
{
    if (!canUndo())
        return std::nullopt;
    redostack.push(caret, currentText);
    return undostack.pop();
}

std::optional<UndoHistory::State> UndoHistory::redo(int caret, const QString &currentText)
{
    if (!canRedo())
        return std::nullopt;
    undostack.push(caret, currentText);
    return redostack.pop();
}
