#include "titles/TitleListText.h"

#include "platform/Text.h"

namespace TitleListText {

QString GetEOL()
{
    return QStringLiteral("\r");
}

QString GetSep()
{
    return QStringLiteral("\r\r");
}

QList<QStringView> splitBlockViews(const QString &text)
{
    QList<QStringView> blocks;
    if (text.isEmpty())
        return blocks;
    const QString sep = GetSep();
    const QChar eol = GetEOL().front();
    qsizetype start = 0;
    while (true) {
        const qsizetype found = text.indexOf(sep, start);
        const qsizetype end = found < 0 ? text.size() : found;
        // A block that begins with a line end gives it to the block before:
        // that line end is the first of the separator, so the earlier block
        // grows by one character and this one starts one later.
        if (!blocks.isEmpty() && start < end && text[start] == eol) {
            blocks.last() = QStringView(blocks.last().data(), blocks.last().size() + 1);
            ++start;
        }
        blocks << QStringView(text).mid(start, end - start);
        if (found < 0)
            break;
        start = found + sep.size();
    }
    return blocks;
}

QStringList splitBlocks(const QString &text)
{
    QStringList blocks;
    for (const QStringView block : splitBlockViews(text))
        blocks << block.toString();
    return blocks;
}

QString joinBlocks(const QStringList &blocks)
{
    return blocks.join(GetSep());
}

bool isBlankBlock(const QString &block)
{
    for (const QChar c : block) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

QString withoutControlCharacters(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == 9)
            out += GetEOL();
        else if (code >= 32 || code == 10 || code == 13)
            out += c;
    }
    return Text::normalizeLineEnds(out, GetEOL());
}

} // namespace TitleListText
