#pragma once

#include "titles/ChangedSpan.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QStringList>

// The title-list text as a whole: its line end, the separator between title
// blocks, cutting it into blocks and joining blocks back, and the filter that
// strips control characters from pasted or loaded text. Positions count
// characters (code points).
namespace TitleListText {

// The line end of title-list text: a single carriage return.
QString GetEOL();
// Two line ends: the empty line between two title blocks.
QString GetSep();

// Cuts a text into its title blocks, numbered from 1 in text order. A piece
// after the first that begins with a line end gives that line end to the
// piece before it, so three line ends leave the first title ending in an
// empty line and four leave an empty block. An empty text has no blocks.
// joinBlocks(splitBlocks(t)) == t for every text.
QStringList splitBlocks(const QString &text);
// The same blocks as views into the text, which must outlive them.
QList<QStringView> splitBlockViews(const QString &text);
// Where a block lies in its text, in UTF-16 units.
struct BlockSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const BlockSpan &, const BlockSpan &) = default;
};
// The blocks of splitBlockViews as places in the text.
QList<BlockSpan> splitBlockSpans(QStringView text);
// Which blocks an edit replaced: `removed` from `first` on gave way to `added`.
struct BlockSplice {
    qsizetype first = 0;
    qsizetype removed = 0;
    qsizetype added = 0;
};
// Brings spans, the blocks of the text before an edit, up to date with
// text, the text after it, which differs from the one before only inside
// changed: the blocks are found again from the block before the change
// until the search meets the old blocks again behind it.
BlockSplice resplitBlockSpans(QList<BlockSpan> &spans, QStringView text, const ChangedSpan &changed);

// The blocks joined with the separator, nothing before or after.
QString joinBlocks(const QStringList &blocks);

// A block of nothing but spaces, tabs and line ends (the empty block included).
bool isBlankBlock(QStringView block);

// The text through filter, which drops characters (never line ends) and
// adds none, without emptying a line: a line (at CR, LF or CR LF) that filter
// empties is left out with its line end, the last line with the one before
// it. So dropping characters never makes the empty line that parts blocks.
QString filterKeepingLines(const QString &text, QString (*filter)(const QString &));

// A control character that an import drops from the text it hands over
// (ConverterText::withoutControls): U+0000 to U+001F but tab, CR and LF, and
// U+007F to U+009F.
constexpr bool isDroppedControl(char16_t u)
{
    return (u < 0x20 || (u >= 0x7F && u <= 0x9F)) && u != u'\t' && u != u'\r' && u != u'\n';
}

// The text with tabs turned into line ends, every other control character
// but CR and LF removed, and the other characters a document cannot store
// (Xml::legalCharacters) too, and every line ending turned into the line end.
// A line that held nothing else is left out: it does not part its title.
QString withoutControlCharacters(const QString &text);

// A plain text read from a file as title-list text, its line ends made the
// line end: a text without an empty line holds one title per line, and its
// tabs split a title into lines; one with an empty line is taken as it is.
QString fromPlainText(const QString &text);

// The text (with CR line ends) with every line longer than maxLength cut
// into lines of maxLength characters, the last one shorter; nothing is lost
// and no line becomes empty, so the blocks stay as they were. A text with no
// such line comes back unchanged.
QString splitLongLines(const QString &text, int maxLength);

} // namespace TitleListText
