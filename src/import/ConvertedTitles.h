#pragma once

#include "import/cTitleList.h"
#include "titles/TitleSource.h"

#include <memory>
#include <vector>

// A conversion's titles handed to an export as they are: each title is made
// straight from its parts, not from title-list text written and read back.
// Taken only where that text would give each title just its parts again.
class ConvertedTitles : public TitleSource {
public:
    // The titles of list, moved out of it, when every title's block in the
    // list's text is a block of its own that reads back as its parts: a
    // "/file" line, a "/tc" line and text lines, none empty, no text line
    // beginning with "/", no point holding a blank, no part a line end or a
    // character an import drops (ConverterText::withoutControls), and the
    // block not blank. Otherwise null, and list is left as it was.
    static std::shared_ptr<const ConvertedTitles> of(cTitleList &list);

    qsizetype size() const override { return qsizetype(entries_.size()); }
    std::shared_ptr<OneTitle> title(qsizetype index, const std::shared_ptr<Subtitle> &style,
                                    const TitleListOperations::TitleFiles &files) const override;
    QString block(qsizetype index) const override;
    QString text() const override;

    // The titles of list, which is emptied title by title as they are
    // taken: a long list never stands in memory twice.
    explicit ConvertedTitles(cTitleList &&list);

private:
    // Where a title's block stands in blocks_ and where its parts stand in
    // the block; a length of -1: the block has no such part.
    struct Entry {
        qsizetype at;
        qint32 size;
        qint32 comment; // the command lines
        qint32 text;    // the text lines
        qint32 name;    // the picture name of the "/file" line
        qint32 start;   // the points of the "/tc" line
        qint32 ende;
    };
    // The blocks one after the other, without a line end between two: the
    // titles held in the fewest bytes, each made from its block when asked.
    QString blocks_;
    std::vector<Entry> entries_;
};
