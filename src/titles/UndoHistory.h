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
// backtext (`changed`); the rest is then not compared. Undo and redo hand
// back the edit that makes the restored text from the current one.
class UndoHistory {
public:
    // What an undo or redo does to the current text: `removed` UTF-16 units
    // at `position` replaced by `inserted`; then `selected` characters from
    // `caret` are selected.
    struct Restore {
        qsizetype position = 0;
        qsizetype removed = 0;
        QString inserted;
        int caret = 0;
        int selected = 0;
    };

    // What a key that typed over a selection replaced, as it arrived:
    // `removed` UTF-16 units at `position` of the text as last recorded,
    // the selection of `length` characters from `caret`.
    struct Replaced {
        qsizetype position = 0;
        qsizetype removed = 0;
        int caret = 0;
        int length = 0;
    };

    // Whether a recording may join the state below it.
    enum class Join {
        Never,
        // A character of a word typed right after the word's last one, or
        // the space that ends it, is one state with the word: taking back
        // what was typed takes back a word at a time.
        TypedWord,
    };

    // Entries the undo stack keeps at most (100 states).
    static constexpr int maxEntries = 200;

    // Records the caret position with the text as it was at the previous
    // recording, empties the redo stack and remembers currentText. When the
    // edit is a key's over a selection, `replaced` tells what it took the
    // place of: the state is then that selection, and what the key typed
    // the start of a word, even where the texts alone tell otherwise (a
    // letter typed equal to the selection's first or last one).
    void backupstate(int caret, const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere(),
                     Join join = Join::Never, const std::optional<Replaced> &replaced = std::nullopt);
    // Starts a new history whose one state is never offered for undo.
    void resetundo(int caret, const QString &currentText);
    // Remembers currentText as the text of the last recording, recording nothing.
    void follow(const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere());
    // Whether currentText differs from the text of the last recording.
    bool differs(const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere()) const;
    // A new edit was made: what was undone can no longer be redone over it.
    void dropRedo() { redostack.clear(); }
    // The word being typed ends: the next character typed is a step of its own.
    void endWord() { word_.reset(); }

    // Undo needs two states: the one undone and the one below it, so the
    // bottom state (the text from before a reset) is never restored.
    bool canUndo() const { return undostack.size() - 1 > 2; }
    bool canRedo() const { return redostack.size() - 1 > 0; }

    // The edit back to the state below, after saving the current one (and
    // the `selected` characters from the caret) on the other stack; nothing
    // when the stack does not allow it. The caller makes the edit and then
    // follows the text as its control holds it.
    std::optional<Restore> undo(int caret, const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere(),
                                int selected = 0);
    std::optional<Restore> redo(int caret, const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere(),
                                int selected = 0);

    // The text as it was when the last state was recorded or restored.
    const QString &backtext() const { return backtext_; }

    // The document was saved (or opened) with currentText: the history is
    // clean while the text is that one again, however it got there.
    void markSaved(const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere());
    // Whether currentText is the saved text. Compares only where the two may
    // differ, so a keystroke costs the edited part, not the list.
    bool atSaved(const QString &currentText, ChangedSpan changed = ChangedSpan::everywhere());

    UndoStack undostack;
    UndoStack redostack;

private:
    // Where the word being typed may end in backtext: every unit index from
    // `first` to `last` gives the same text (a letter typed into a run of
    // the same letter could have gone anywhere in the run).
    struct WordEnd {
        qsizetype first = 0;
        qsizetype last = 0;
    };

    // backtext_ becomes `text`, which differs from it inside span.
    void carry(const ChangedSpan &span, const QString &text);
    // Restores the top state of `from`, saving the current one on `to`.
    Restore step(UndoStack &from, UndoStack &to, int caret, int selected, const QString &currentText,
                 ChangedSpan changed);

    QString backtext_;
    // Set while the top state of the undo stack is the text from before a
    // word that is being typed.
    std::optional<WordEnd> word_;
    // The text of the last save, and where backtext_ may differ from it.
    QString saved_;
    ChangedSpan sinceSaved_ = ChangedSpan::none();
};
