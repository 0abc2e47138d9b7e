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

QStringList splitBlocks(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList pieces = text.split(GetSep(), Qt::KeepEmptyParts);
    const QString eol = GetEOL();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (pieces[i].startsWith(eol)) {
            pieces[i - 1] += eol;
            pieces[i].remove(0, eol.size());
        }
    }
    return pieces;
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
