#pragma once

#include "titles/TitleBlock.h"
#include "titles/TitleListOperations.h"

#include <QString>

#include <memory>

class OneTitle;
class Subtitle;

// Titles held in a form of their own instead of title-list text (an
// import's converted titles), handed out one at a time by a TitleSequence.
// A source stands for the text it would write: each title is made, new on
// every call, exactly as TitleListOperations::titleOf makes it from its
// block of that text, and that text has one non-blank block per title.
class TitleSource {
public:
    virtual ~TitleSource() = default;

    virtual qsizetype size() const = 0;
    // Title index (from 0), numbered index + 1.
    virtual std::shared_ptr<OneTitle> title(qsizetype index, const std::shared_ptr<Subtitle> &style,
                                            const TitleListOperations::TitleFiles &files) const = 0;
    // Its block (CR line ends).
    virtual QString block(qsizetype index) const = 0;
    // The points of its block's "/tc" line, as TitleBlock::timingOf reads them.
    virtual TitleBlock::Timing timing(qsizetype index) const
    {
        return TitleBlock::timingOf(TitleBlock::lineViews(block(index)));
    }
    // The whole title-list text: the blocks with one empty line between two.
    virtual QString text() const = 0;
};
