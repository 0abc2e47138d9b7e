#include "titles/UndoHistory.h"

#include "platform/Text.h"

void UndoHistory::backupstate(int caret, const QString &currentText)
{
    push(undostack, caret, backtext);
    redostack.clear();
    if (undostack.size() > maxEntries + 1) {
        undostack.removeFirst();
        undostack.removeFirst();
    }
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
    push(redostack, caret, currentText);
    return pop(undostack);
}

std::optional<UndoHistory::State> UndoHistory::redo(int caret, const QString &currentText)
{
    if (!canRedo())
        return std::nullopt;
    push(undostack, caret, currentText);
    return pop(redostack);
}

void UndoHistory::push(QStringList &stack, int caret, const QString &text)
{
    stack << QString::number(caret) << text;
}

UndoHistory::State UndoHistory::pop(QStringList &stack)
{
    State state;
    state.text = stack.takeLast();
    state.caret = Text::leadingInt(stack.takeLast());
    return state;
}
