#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The words a find field completes from: for a prefix, the rest of the last
// word (in the text's order) that begins with it, letter case ignored (each
// character case folded on its own; a half of a surrogate pair standing
// alone, which the title list never holds, is compared as it is). Held
// as the distinct words, sorted, each with its last place in the text, and
// a tree of the latest place over their runs, so that it takes memory in
// proportion to the words and a prefix is answered by two binary searches
// and a walk down the tree, however long the words are. A copy shares the
// words, as the two fields of the find window do.
class CompletionWords {
public:
    // No words: nothing is completed.
    CompletionWords();
    // The words in the order the text holds them; empty ones are left out.
    explicit CompletionWords(const QStringList &words);

    bool isEmpty() const;
    // The rest of the last word that begins with prefix: "" when that word is
    // the prefix itself; none when no word begins with it (or it is empty).
    // A prefix begins a word at a whole character only, not between the two
    // halves of a surrogate pair.
    std::optional<QString> rest(const QString &prefix) const;

    // The same words, not equal ones.
    bool sameAs(const CompletionWords &other) const { return d_ == other.d_; }

private:
    struct Word {
        QString folded; // the word case folded: the sort key
        QString last;   // the word as its last place in the text writes it
        qint32 place;   // that place, from 0
    };
    struct Data {
        std::vector<Word> words; // by folded, in UTF-16 code units
        // A segment tree over words: node n covers its children 2n and 2n+1;
        // the leaves, from size on, are the words. Each node holds the index
        // of the word of its run with the latest place.
        std::vector<qint32> latest;
        qsizetype size = 0;
    };

    // The index of the word with the latest place in [from, to), or -1.
    qint32 latestIn(qsizetype from, qsizetype to) const;
    // The first word whose fold is not below key.
    qsizetype lowerBound(const QString &key) const;

    std::shared_ptr<const Data> d_;
};
