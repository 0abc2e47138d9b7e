#pragma once

#include "titles/ChangedSpan.h"

#include <QString>

#include <vector>

// One stack of the title-list editor's undo history: states of the whole
// text, each with a caret position. Each state is held as the part in which
// it differs from the state above it, the top one from a base text that the
// stack's owner holds (the text now shown). A keystroke in a long list then
// keeps a few characters instead of another copy of the list, and taking a
// state off or putting one on costs the part that differs, never the list.
class UndoStack {
public:
    // A state as the part in which it differs from the text above it: all
    // but the first `span.prefix` and last `span.suffix` UTF-16 units of
    // that text replaced by `middle`; restored, it selects `selected`
    // characters from the caret.
    struct State {
        int caret = 0;
        ChangedSpan span = ChangedSpan::none();
        QString middle;
        int selected = 0;

        // Makes the text above into the state's, in place.
        void applyTo(QString &above) const;
        // Units of the text above that the state replaces.
        qsizetype removedFrom(const QString &above) const;
        // The text above as a state held against this one, with a caret.
        State inverse(int caret, const QString &above) const;
    };

    // Puts a state on top, held against base. The state below it, held
    // against the former base, must have been held against text; changed
    // (where text and base may differ) spares comparing the rest.
    void push(int caret, const QString &text, const QString &base,
              ChangedSpan changed = ChangedSpan::everywhere(), int selected = 0);
    void push(State state) { states_.push_back(std::move(state)); }
    // The top state, which must be there; the state below it is held
    // against the top state's text from now on.
    State pop();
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
    static State stateOf(int caret, QStringView text, QStringView above, ChangedSpan changed);

    std::vector<State> states_;
};
