#pragma once

#include <QString>

#include <vector>

// One stack of the title-list editor's undo history: states of the whole
// text, each with a caret position. Only the top state is held whole; each
// state below it is held as the part in which it differs from the state
// above. A keystroke in a long list then keeps a few characters instead of
// another copy of the list.
class UndoStack {
public:
    struct State {
        QString text;
        int caret = 0;
    };

    void push(int caret, const QString &text);
    // The top state, which must be there.
    State pop();
    // Forgets the bottom state.
    void dropBottom();
    void clear() { states_.clear(); }

    // Entries, two a state (its caret position and its text).
    qsizetype size() const { return 2 * qsizetype(states_.size()); }
    bool isEmpty() const { return states_.empty(); }

private:
    // A whole text, or (below the top) the state above with its characters
    // from `prefix` up to the last `suffix` replaced by `text`.
    struct Entry {
        int caret = 0;
        QString text;
        bool whole = true;
        qsizetype prefix = 0, suffix = 0;
    };

    static void makeDifference(Entry &entry, const QString &above);
    static void makeWhole(Entry &entry, const QString &above);

    std::vector<Entry> states_;
};
