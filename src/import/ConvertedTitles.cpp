#include "import/ConvertedTitles.h"

#include "platform/Text.h"
#include "titles/OneTitle.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"

#include <algorithm>
#include <utility>

namespace {

// No line end and nothing ConverterText::withoutControls would drop.
bool keptAsItStands(QStringView text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 ? u != u'\t' : unsigned(u - 0x7F) <= 0x20;
    });
}

// A point of the "/tc" line that reads back as its second or third word.
bool isOneWord(const QString &point)
{
    return !point.contains(u' ') && keptAsItStands(point);
}

bool hasTiming(const cTitle &title)
{
    // As cTitle::dump writes the "/tc" line.
    return !title.start.isEmpty() && !title.ende.isEmpty();
}

// Whether the title's block reads back as its parts (see of()).
bool readsBackAsItsParts(const cTitle &title)
{
    bool blank = true;
    if (title.eventnr >= 0) {
        blank = false;
        if (!keptAsItStands(title.realfilename.isEmpty() ? title.eventsuffix : title.realfilename))
            return false;
    }
    if (hasTiming(title)) {
        blank = false;
        if (!isOneWord(title.start) || !isOneWord(title.ende))
            return false;
    }
    for (const QString &line : title.lines) {
        if (line.isEmpty() || line.startsWith(u'/') || !keptAsItStands(line))
            return false;
        blank = blank && TitleListText::isBlankBlock(line);
    }
    return !blank;
}

} // namespace

std::shared_ptr<const ConvertedTitles> ConvertedTitles::of(cTitleList &list)
{
    for (const cTitle &title : list.titles)
        if (!readsBackAsItsParts(title))
            return nullptr;
    return std::make_shared<const ConvertedTitles>(std::exchange(list, cTitleList()));
}

std::shared_ptr<OneTitle> ConvertedTitles::title(qsizetype index, const std::shared_ptr<Subtitle> &style,
                                                 const TitleListOperations::TitleFiles &files) const
{
    const cTitle &title = list_.titles[index];
    const QString name = title.eventnr >= 0 ? title.filename() : QString();
    const QString block = title.dump(true, name);
    // The block is its command lines, then its text lines: the command lines
    // are its comment, the text lines joined its text.
    qsizetype textLength = title.lines.isEmpty() ? 0 : title.lines.size() - 1;
    for (const QString &line : title.lines)
        textLength += line.size();
    const qsizetype commentLength =
        title.lines.isEmpty() ? block.size() : std::max<qsizetype>(block.size() - textLength - 1, 0);
    TitleBlock::Content content;
    content.comment = block.left(commentLength);
    content.text = Text::left(block.right(textLength), TitleBlock::maxTextLength);
    if (title.eventnr >= 0) {
        // The block's "/file" line names the picture by name.
        content.hasFileLine = true;
        content.filename = TitleBlock::fileNameFrom(name);
    }
    if (hasTiming(title))
        content.timing = {title.start, title.ende};
    return TitleListOperations::titleOf(block, content, qint32(index + 1), style, files);
}

QString ConvertedTitles::block(qsizetype index) const
{
    return list_.titles[index].dump(true);
}
