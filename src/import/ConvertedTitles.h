#pragma once

#include "import/cTitleList.h"
#include "titles/TitleSource.h"

#include <memory>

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

    qsizetype size() const override { return list_.titles.size(); }
    std::shared_ptr<OneTitle> title(qsizetype index, const std::shared_ptr<Subtitle> &style,
                                    const TitleListOperations::TitleFiles &files) const override;
    QString block(qsizetype index) const override;
    QString text() const override { return list_.dump(true); }

    explicit ConvertedTitles(cTitleList list) : list_(std::move(list)) {}

private:
    cTitleList list_;
};
