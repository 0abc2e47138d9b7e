/*
 * Turns the preview's line breaks into real line ends, or line ends into blanks, title by title.
 * The two text functions only compute strings; the commands fetch the whole text, pass it through
 * them and escape the result before storing it.
 */
#include "tools/StyleWraps.h"

#include "platform/Text.h"
#include "titles/OneTitle.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"
#include "titles/TitleSplitJoin.h"

namespace StyleWraps {

QString committedText(const QString &text, const TitleLines &lines)
{
    const QString eol = TitleListText::GetEOL();
    const QStringList typed = Text::fields(text, eol);
    // Lines A, B, C with the break {A, B} come back whole, because the break merely shows the
    // first two. With {A B, C} the text becomes those two lines.
    if (typed.size() > 2 && lines == TitleLines{typed[0], typed[1]})
        return text;
    return lines.secondline.isEmpty() ? lines.firstline : lines.firstline + eol + lines.secondline;
}

QString joinedText(const QString &text)
{
    return QString(text).replace(TitleListText::GetEOL(), QStringLiteral(" "));
}

void commitWraps(const QList<std::shared_ptr<OneTitle>> &titles, const Wrap &wrap)
{
    for (const auto &title : titles) {
        const QString text = TitleSplitJoin::fullText(title->source);
        title->SetText(TitleBlock::escapeText(committedText(text, wrap(title, text))));
    }
}

void removeWraps(const QList<std::shared_ptr<OneTitle>> &titles)
{
    for (const auto &title : titles)
        title->SetText(TitleBlock::escapeText(joinedText(TitleSplitJoin::fullText(title->source))));
}

} // namespace StyleWraps
