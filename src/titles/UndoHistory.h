#pragma once

#include "titles/ChangedSpan.h"
#include "titles/UndoStack.h"

#include <QString>

#include <optional>

// The title-list editor's undo history: states of the whole text, each with
// a caret position, on two stacks. A stack counts two entries a state.
//
// The history keeps the text as it was at the last recording or restoring
// (backtext) in storage of its own and brings it up to date by the part that
// changed, so an edit costs the edited characters, never a copy of the list.
// Each call that takes the current text may say where it can differ from
// backtext (`changed`); the rest is then not compared.
class UndoHistory {
public:
    // A state taken off a stack.
    using State = UndoStack::State;

    // Entries the undo stack keeps at most (100 states).
    static constexpr int maxEntries = 200;

    // Records the caret position with the text as it was at the previous
    // recording, empties the redo stack and remembers currentText.
    void backupstate(int caret, const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere());
    // Starts a new history whose one state is never offered for undo.
    void resetundo(int caret, const QString &currentText);
    // Remembers currentText as the text of the last recording, recording nothing.
    void follow(const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere());
    // Whether currentText differs from the text of the last recording.
    bool differs(const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere()) const;

    // Undo needs two states: the one undone and the one below it, so the
    // bottom state (the text from before a reset) is never restored.
    bool canUndo() const { return undostack.size() - 1 > 2; }
    bool canRedo() const { return redostack.size() - 1 > 0; }

    // The state to restore, after saving the current one on the other stack;
    // nothing when the stack does not allow it. The caller sets the text and
    // then follows the text as its control holds it.
    std::optional<State> undo(int caret, const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere());
    std::optional<State> redo(int caret, const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere());

    // The text as it was when the last state was recorded or restored.
    const QString &backtext() const { return backtext_; }

    UndoStack undostack;
    UndoStack redostack;

private:
    // Restores the top state of `from`, saving the current one on `to`.
    State step(UndoStack &from, UndoStack &to, int caret, const QString &currentText, ChangedSpan changed);

    QString backtext_;
};
