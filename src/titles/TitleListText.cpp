#include "titles/TitleListText.h"

#include "platform/Text.h"
#include "platform/Xml.h"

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
    // The separator is two line ends: found as a line end followed by a
    // second, which the one-character search (vectorised) finds many times
    // faster than a search for two characters in a long list.
    const QStringView all(text);
    const auto nextSeparator = [&](qsizetype from) -> qsizetype {
        for (qsizetype at = all.indexOf(eol, from); at >= 0; at = all.indexOf(eol, at + 1)) {
            if (at + 1 < all.size() && all[at + 1] == eol)
                return at;
        }
        return -1;
    };
    qsizetype start = 0;
    while (true) {
        const qsizetype found = nextSeparator(start);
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

bool isBlankBlock(QStringView block)
{
    for (const QChar c : block) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

QString withoutControlCharacters(const QString &text)
{
    QString out = text;
    out.replace(u'\t', GetEOL());
    return Text::normalizeLineEnds(Xml::legalCharacters(out), GetEOL());
}

QString splitLongLines(const QString &text, int maxLength)
{
    const QChar eol = GetEOL().front();
    QString out;
    qsizetype done = 0; // text before this is in out
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != eol)
            continue;
        // Cut points, each kept off the middle of a surrogate pair.
        for (qsizetype cut = lineStart + maxLength; cut < i; cut += maxLength) {
            if (text[cut].isLowSurrogate() && cut - 1 > done)
                --cut;
            out += QStringView(text).mid(done, cut - done);
            out += eol;
            done = cut;
        }
        lineStart = i + 1;
    }
    if (done == 0)
        return text;
    out += QStringView(text).mid(done);
    return out;
}

} // namespace TitleListText
