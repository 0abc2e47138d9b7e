#pragma once

#include "import/cTitleList.h"
#include "titles/TitleSource.h"

#include <deque>
#include <memory>
#include <vector>

// A conversion's titles handed to an export as they are: each title is made
// straight from its parts, not from title-list text written and read back.
// Taken only where that text would give each title just its parts again.
class ConvertedTitles : public TitleSource {
public:
    // Titles taken in as a conversion settles them, in file order, each
    // packed into the blocks and let go at once: a long list never stands in
    // memory as the converter's titles and as these.
    class Packer {
    public:
        Packer();
        // Takes every title of list, which is left empty.
        void take(cTitleList &list);
        // The titles taken, when every title's block in their text is a
        // block of its own that reads back as its parts: a "/file" line, a
        // "/tc" line and text lines, none empty, each one the list takes as
        // it stands (TitleBlock::readTextLine: none beginning with "/"), no
        // point holding a blank, no part a line end or a character an
        // import drops (ConverterText::withoutControls), and the block not
        // blank. Otherwise null. Once.
        std::shared_ptr<const ConvertedTitles> titles();
        // The title-list text of the titles taken (cTitleList::dump(true)).
        QString text() const;

    private:
        std::shared_ptr<ConvertedTitles> titles_;
        bool readBack_ = true;
    };

    qsizetype size() const override { return qsizetype(entries_.size()); }
    std::shared_ptr<OneTitle> title(qsizetype index, const std::shared_ptr<Subtitle> &style,
                                    const TitleListOperations::TitleFiles &files) const override;
    QString block(qsizetype index) const override;
    TitleBlock::Timing timing(qsizetype index) const override;
    QString text() const override;

private:
    // Packs one more title.
    void append(const cTitle &title);

    // Where a title's block stands in blocks_ and where its parts stand in
    // the block; a length of -1: the block has no such part.
    struct Entry {
        qint32 piece;   // of blocks_
        qint32 at;      // in the piece
        qint32 size;
        qint32 comment; // the command lines
        qint32 text;    // the text lines
        qint32 name;    // the picture name of the "/file" line
        qint32 start;   // the points of the "/tc" line
        qint32 ende;
    };
    // The view of an entry's block.
    QStringView blockOf(const Entry &entry) const;
    // The points of an entry's "/tc" line in its block.
    static TitleBlock::Timing timingOf(QStringView block, const Entry &entry);
    static constexpr qsizetype afterFile = 6; // "/file "

    // The blocks one after the other, without a line end between two, in
    // pieces that are filled and never grown: the titles held in the fewest
    // bytes, each made from its block when asked, and a long list packed
    // without moving what is packed already.
    std::vector<QString> blocks_;
    qsizetype characters_ = 0; // in all blocks
    std::deque<Entry> entries_; // grown without moving what it holds
};
