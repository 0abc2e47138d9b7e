/*
 * Cuts a title block in two and joins two blocks into one by working on block text. Command lines
 * are told apart from text lines, and the text is taken whole from the latter. Parsed titles
 * supply the time points and the file name, and their setters write the changes back into the
 * source that becomes the result. A place from divisionPoint can go straight into split, which
 * limits it to the text.
 */
#include "titles/TitleSplitJoin.h"

#include "platform/Text.h"
#include "titles/OneTitle.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"

#include <algorithm>

namespace TitleSplitJoin {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimmedEnd(QString text)
{
    // Blanks go first, then a single line end, so blanks that stood before that line end stay, as
    // do further line ends.
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    if (text.endsWith(TitleListText::GetEOL()))
        text.chop(TitleListText::GetEOL().size());
    return text;
}

QString trimmedStart(QString text)
{
    // Mirrors trimmedEnd: blanks after the removed line end stay, which keeps the indent of the
    // next line.
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    text.remove(0, start);
    if (text.startsWith(TitleListText::GetEOL()))
        text.remove(0, TitleListText::GetEOL().size());
    return text;
}

QStringList commandLines(const QString &block)
{
    QStringList lines;
    for (const QString &line : TitleBlock::lines(block)) {
        if (TitleBlock::kind(line) == TitleBlock::LineKind::Command)
            lines << line;
    }
    return lines;
}

} // namespace

QString fullText(const QString &block)
{
    QStringList text;
    for (const QString &line : TitleBlock::lines(block)) {
        if (TitleBlock::kind(line) != TitleBlock::LineKind::Command)
            text << TitleBlock::textOf(line);
    }
    return TitleBlock::join(text);
}

int divisionPoint(const QString &text)
{
    // The line end itself falls to the second part, where trimmedStart removes it: lines "ab" and
    // "cd" divide at 2.
    if (text.contains(TitleListText::GetEOL()))
        return Text::length(TitleBlock::lines(text).first());
    // Searched by UTF-16 index from the middle character (position 1 at the
    // least), so a long text without blanks is read a few times, not once
    // per character; a space is never half of a surrogate pair.
    const int length = Text::length(text);
    // For "one two" the length is 7 and the middle 3, so the search starts at index 2, finds the
    // space at 3 and returns 4. The space goes with the first part and is trimmed there. The
    // minimum of 1 keeps the start index from being negative for texts of 0 or 1 characters.
    const int middle = std::max(length / 2, 1);
    const qsizetype space = text.indexOf(u' ', Text::utf16Index(text, middle - 1));
    return space < 0 ? length + 1 : Text::charPosition(text, int(space)) + 1;
}

SplitResult split(const QString &block, int division, const QString &firstOutText,
                  const QString &secondInText, const std::shared_ptr<Subtitle> &style)
{
    OneTitle title(style);
    title.source = block;
    title.parse();
    const QString text = fullText(block);
    const QString inText = title.GetInPoint();
    const QString outText = title.GetOutPoint();
    const QString file = title.filenamedefined;
    // A division past the end, as divisionPoint gives when it finds no space, becomes the full
    // length: the first part gets all the text and the second none.
    const int p = std::clamp(division, 0, Text::length(text));

    SplitResult result;
    // One title serves for both parts, so its points, file name and text are read above before the
    // setters overwrite them.
    title.SetInOut(secondInText, outText);
    title.SetText(TitleBlock::escapeText(trimmedStart(Text::mid(text, p + 1))));
    if (!file.isEmpty())
        title.SetFilename(file + u'a');
    result.second = title.source;

    // Puts back the plain name, since the title may still carry the one with "a" from the second
    // part.
    title.SetFilename(file);
    title.SetInOut(inText, firstOutText);
    title.SetText(TitleBlock::escapeText(trimmedEnd(Text::left(text, p))));
    result.first = title.source;
    return result;
}

QString join(const QString &firstBlock, const QString &secondBlock, const std::shared_ptr<Subtitle> &style)
{
    OneTitle first(style);
    first.source = firstBlock;
    first.parse();
    OneTitle second(style);
    second.source = secondBlock;
    second.parse();

    QStringList kept;
    for (const QString &line : commandLines(secondBlock)) {
        if (!TitleBlock::isCommand(line, QStringLiteral("/file")) && !TitleBlock::isCommand(line, QStringLiteral("/style"))
            && !TitleBlock::isCommand(line, QStringLiteral("/tc")))
            kept << line;
    }
    // The first block's "/tc" line is still among these and holds its old out point until SetInOut
    // below. Commands come before the text, whose own line ends pass through as one entry.
    QStringList lines = commandLines(firstBlock) + kept;
    lines << TitleBlock::escapeText(fullText(firstBlock) + u' ' + fullText(secondBlock));

    OneTitle joined(style);
    joined.source = TitleBlock::join(lines);
    joined.parse();
    // Points 10 to 20 and 25 to 40 give one title from 10 to 40, so the gap between the two is
    // covered as well.
    joined.SetInOut(first.GetInPoint(), second.GetOutPoint());
    joined.SetFilename(first.filenamedefined);
    return joined.source;
}

} // namespace TitleSplitJoin
