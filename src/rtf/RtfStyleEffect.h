#pragma once

#include "rtf/RtfState.h"

#include <QList>

#include <bitset>
#include <functional>

// What selecting a style does to the character state: the fields its words
// (its based-on styles' first) set, with the values they set them to.
// Resolved once per style, so that a style used over and over costs the same
// as one word, however long its chain of based-on styles.
class RtfStyleEffect {
public:
    // Applies one state word to a state; false when the word sets none.
    using StateWord = std::function<bool(RtfState &, const QString &word, qint32 number)>;
    // The words in the order they are replayed.
    struct Word {
        const QString *word;
        qint32 number;
    };

    // The effect of the words: they are replayed onto two states that
    // differ in every field, and a field counts as set where both come out
    // alike. Exact because no state word's value depends on the state.
    static RtfStyleEffect resolve(const QList<Word> &words, const StateWord &apply);

    void applyTo(RtfState &state) const;

private:
    static constexpr int kFields = 15; // as many as eachField walks
    RtfState values_;
    std::bitset<kFields> set_;
};
