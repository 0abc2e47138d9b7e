#pragma once

#include "titles/UndoStack.h"

#include <QString>

#include <optional>

// The title-list editor's undo history: states of the whole text, each with
// a caret position, on two stacks. A stack counts two entries a state.
class UndoHistory {
public:
    // A state taken off a stack.
    using State = UndoStack::State;

    // Entries the undo stack keeps at most (100 states).
    static constexpr int maxEntries = 200;

    // Records the caret position with the text as it was at the previous
    // recording, empties the redo stack and remembers currentText.
    void backupstate(int caret, const QString &currentText);
    // Starts a new history whose one state is never offered for undo.
    void resetundo(int caret, const QString &currentText);

    // Undo needs two states: the one undone and the one below it, so the
    // bottom state (the text from before a reset) is never restored.
    bool canUndo() const { return undostack.size() - 1 > 2; }
    bool canRedo() const { return redostack.size() - 1 > 0; }

    // The state to restore, after saving the current one on the other stack;
    // nothing when the stack does not allow it. The caller sets the text and
    // then `backtext` to the text as its control holds it.
    std::optional<State> undo(int caret, const QString &currentText);
    std::optional<State> redo(int caret, const QString &currentText);

    UndoStack undostack;
    UndoStack redostack;
    // The text as it was when the last state was recorded or restored.
    QString backtext;
};
