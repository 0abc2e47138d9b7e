#include "titles/TitleBlock.h"

#include "platform/Text.h"
#include "titles/TitleListText.h"

namespace TitleBlock {

QStringList lines(const QString &source)
{
    if (source.isEmpty())
        return {};
    return source.split(TitleListText::GetEOL(), Qt::KeepEmptyParts);
}

QString join(const QStringList &lines)
{
    return lines.join(TitleListText::GetEOL());
}

LineKind kind(const QString &line)
{
    if (!line.startsWith(u'/'))
        return LineKind::Text;
    if (line.startsWith(QStringLiteral("//")))
        return LineKind::EscapedText;
    return LineKind::Command;
}

QString textOf(const QString &line)
{
    return kind(line) == LineKind::EscapedText ? line.mid(1) : line;
}

QString escapeTextLine(const QString &line)
{
    return line.startsWith(u'/') ? QStringLiteral("/") + line : line;
}

QString escapeText(const QString &text)
{
    QStringList all = lines(text);
    for (QString &line : all)
        line = escapeTextLine(line);
    return join(all);
}

QStringList words(const QString &line)
{
    return line.split(u' ', Qt::KeepEmptyParts);
}

bool isCommand(const QString &line, const QString &command)
{
    if (kind(line) != LineKind::Command)
        return false;
    const qsizetype space = line.indexOf(u' ');
    return Text::equalsIgnoreCase(space < 0 ? line : line.left(space), command);
}

int firstCommandIndex(const QStringList &lines, const QString &command)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isCommand(lines[i], command))
            return int(i);
    }
    return -1;
}

int lastCommandIndex(const QStringList &lines, const QString &command)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (isCommand(lines[i], command))
            return int(i);
    }
    return -1;
}

QString fileNameOf(const QString &line)
{
    const qsizetype space = line.indexOf(u' ');
    if (space < 0)
        return {};
    QString name = line.mid(space + 1);
    name.replace(u':', u'-');
    name.replace(u'/', u'-');
    name.replace(u'\\', u'-');
    return name;
}

int timingLineIndex(const QStringList &lines)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (isCommand(lines[i], QStringLiteral("/tc")) && lines[i].count(u' ') >= 2)
            return int(i);
    }
    return -1;
}

Timing timingOf(const QStringList &lines)
{
    const int index = timingLineIndex(lines);
    if (index < 0)
        return {};
    const QStringList w = words(lines[index]);
    return {w[1], w[2]};
}

Content read(const QString &source)
{
    Content content;
    QStringList textLines;
    QStringList commentLines;
    const QStringList all = lines(source);
    for (const QString &line : all) {
        if (kind(line) != LineKind::Command) {
            textLines << textOf(line);
            continue;
        }
        commentLines << line;
        if (isCommand(line, QStringLiteral("/file"))) {
            content.hasFileLine = true;
            content.filename = fileNameOf(line);
        } else if (isCommand(line, QStringLiteral("/style"))) {
            content.styleLines << words(line);
        }
    }
    content.timing = timingOf(all);
    content.comment = join(commentLines);
    content.text = Text::left(join(textLines), maxTextLength);
    return content;
}

Positions positionsOf(const QStringList &lines)
{
    Positions positions;
    bool found = false;
    int pos = 1;
    for (const QString &line : lines) {
        const LineKind k = kind(line);
        if (k == LineKind::EscapedText) {
            positions.textstart = pos + 1;
            break;
        }
        if (k == LineKind::Text) {
            if (!found)
                positions.textstart = pos;
            if (line.isEmpty())
                positions.realstart = 1;
            else
                found = true;
        }
        pos += Text::length(line) + 1;
    }
    return positions;
}

QString withoutTags(const QString &text)
{
    QString out = text;
    for (const char *tag : {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>"})
        out = Text::replaceAllIgnoreCase(out, QLatin1String(tag), QString());
    return out;
}

} // namespace TitleBlock
