#pragma once

#include "titles/ChangedSpan.h"

#include <QString>

#include <vector>

// One stack of the title-list editor's undo history: states of the whole
// text, each with a caret position. Each state is held as the part in which
// it differs from the state above it, the top one from a base text that the
// stack's owner holds (the text now shown). A keystroke in a long list then
// keeps a few characters instead of another copy of the list.
class UndoStack {
public:
    struct State {
        QString text;
        int caret = 0;
    };

    // Puts a state on top, held against base. The state below it, held
    // against the former base, must have been held against text; changed
    // (where text and base may differ) spares comparing the rest.
    void push(int caret, const QString &text, const QString &base,
              ChangedSpan changed = ChangedSpan::everywhere());
    // The top state, which must be there, made whole from the base; the
    // state below it is held against that text from now on.
    State pop(const QString &base);
    // The base changes from `from` to `to` (which differ inside changed):
    // the top state is held against the new one.
    void rebase(const QString &from, const QString &to, ChangedSpan changed);
    // Forgets the bottom state.
    void dropBottom();
    void clear() { states_.clear(); }

    // Entries, two a state (its caret position and its text).
    qsizetype size() const { return 2 * qsizetype(states_.size()); }
    bool isEmpty() const { return states_.empty(); }

private:
    // The text above with all but its first `span.prefix` and last
    // `span.suffix` units replaced by `middle`.
    struct Entry {
        int caret = 0;
        ChangedSpan span;
        QString middle;
    };

    static Entry entryOf(int caret, const QString &text, const QString &above, ChangedSpan changed);
    static QString textOf(const Entry &entry, const QString &above);

    std::vector<Entry> states_;
};
