/*
 * Turns the tabs in a title list's text lines into blanks, in place, and returns at most one
 * message about it. The list is split into blocks and each block into lines; a block is joined
 * again only when one of its text lines changed, and the list is written back only when some block
 * did. Tabs in command lines stay and do not count as a change.
 */
#include "import/TabsAsBlanks.h"

#include "import/UnusableTimes.h"
#include "platform/Labels.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"

namespace TabsAsBlanks {

QStringList give(QString &list, const QString &documentname)
{
    if (!list.contains(u'\t'))
        return {};
    QStringList blocks = TitleListText::splitBlocks(list);
    qsizetype count = 0;
    qsizetype first = 0;
    QString firstLine;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (!blocks[i].contains(u'\t'))
            continue;
        QStringList lines = TitleBlock::lines(blocks[i]);
        bool changed = false;
        for (QString &line : lines) {
            if (TitleBlock::kind(line) == TitleBlock::LineKind::Command || !line.contains(u'\t'))
                continue;
            line.replace(u'\t', u' ');
            // True only at the first changed line of the first changed block, as count grows once
            // a block is done. With tabs in titles 2 and 5, first stays 2 and count ends at 2.
            if (!changed && count == 0) {
                first = i + 1;
                firstLine = TitleBlock::textOf(line);
            }
            changed = true;
        }
        if (!changed)
            continue;
        ++count;
        blocks[i] = TitleBlock::join(lines);
    }
    if (count == 0)
        return {};
    list = TitleListText::joinBlocks(blocks);
    const QString why = count == 1
        ? Labels::text("importtabone",
                       "title ^1, \u201c^2\u201d, held a tab in its text, given as a blank: a document's title list "
                       "takes a tab for a line end.",
                       {QString::number(first), UnusableTimes::quoted(firstLine)})
        : Labels::text("importtabmany",
                       "^1 titles held a tab in their text, given as a blank (the first is title ^2, \u201c^3\u201d): "
                       "a document's title list takes a tab for a line end.",
                       {QString::number(count), QString::number(first), UnusableTimes::quoted(firstLine)});
    return {documentname + QStringLiteral(": ") + why};
}

} // namespace TabsAsBlanks
