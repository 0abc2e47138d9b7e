#include "export/StandIns.h"

#include "platform/Labels.h"
#include "platform/Text.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The changes a warning names; the rest are counted.
constexpr qsizetype namedChanges = 3;
// The characters of a change the warning quotes; a longer one is cut.
constexpr int quotedCharacters = 32;

} // namespace

QString StandIns::quoted(const QString &text)
{
    QString shown = Text::length(text) > quotedCharacters ? Text::left(text, quotedCharacters - 1) + QChar(0x2026)
                                                           : text;
    return u'"' + shown.replace(u'\t', u'\u21E5').replace(u'\u00A0', u'\u237D') + u'"';
}

QString StandIns::replaced(const QString &line, const QString &from, const QString &to, qint32 title)
{
    // Most lines hold no mark: one that begins with an ASCII character
    // without letter case is first looked for by it, at the speed of memchr.
    const QChar first = from.front();
    if (first.unicode() < 0x80 && !first.isLetter() && indexOfAscii(line, char(first.unicode())) < 0)
        return line;
    const Qt::CaseSensitivity letterCase =
        std::any_of(from.begin(), from.end(), [](QChar c) { return c.isLetter(); }) ? Qt::CaseInsensitive
                                                                                     : Qt::CaseSensitive;
    if (!line.contains(from, letterCase))
        return line;
    note(title, from, to);
    // Until none is left: "}  " loses both blanks.
    QString out = line;
    while (out.contains(from, letterCase))
        out.replace(from, to, letterCase);
    return out;
}

QString StandIns::replacedMatches(const QString &line, const QRegularExpression &mark, const QString &replacement,
                                  const QString &from, const QString &to, qint32 title)
{
    if (!line.contains(mark))
        return line;
    note(title, from, to);
    return QString(line).replace(mark, replacement);
}

QString StandIns::unstarted(const QString &line, const QStringList &starts, qint32 title)
{
    if (line.isEmpty())
        return line;
    for (const QString &start : starts) {
        // A start without letter case at its front is told at one character.
        if (!start.front().isLetter() && start.front() != line.front())
            continue;
        if (line.startsWith(start, Qt::CaseInsensitive)) {
            note(title, start, u' ' + start);
            return u' ' + line;
        }
    }
    return line;
}

namespace {

// Whether check holds for one of text's lines; each line end is found at
// the speed of memchr, and check sees a line at its ends first.
template <class Check>
bool anyLine(QStringView text, Check check)
{
    for (qsizetype start = 0;;) {
        const qsizetype end = StandIns::indexOfAscii(text, '\r', start);
        if (check(text.mid(start, (end < 0 ? text.size() : end) - start)))
            return true;
        if (end < 0)
            return false;
        start = end + 1;
    }
}

// Whether one of text's lines is of blanks alone (white space, not empty).
bool holdsBlankLine(QStringView text)
{
    return anyLine(text, [](QStringView line) {
        return !line.isEmpty() && line.front().isSpace()
            && std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
    });
}

// Whether a line of text begins or ends with white space (as trimmed()
// takes it), a line of blanks alone among them.
bool holdsPaddedLine(QStringView text)
{
    return anyLine(text, [](QStringView line) {
        return !line.isEmpty() && (line.front().isSpace() || line.back().isSpace());
    });
}

} // namespace

QString StandIns::withoutPadding(QString text, qint32 title)
{
    if (!holdsPaddedLine(text))
        return text;
    QStringList kept;
    for (const QString &line : text.split(u'\r')) {
        const QString trimmed = line.trimmed();
        if (trimmed.size() != line.size())
            note(title, line, trimmed);
        if (!trimmed.isEmpty() || line.isEmpty())
            kept << trimmed;
    }
    return kept.join(u'\r');
}

QString StandIns::withoutBlankLines(QString text, qint32 title)
{
    if (!holdsBlankLine(text))
        return text;
    QStringList kept;
    for (const QString &line : text.split(u'\r')) {
        if (!line.isEmpty() && line.trimmed().isEmpty())
            note(title, line, QString());
        else
            kept << line;
    }
    return kept.join(u'\r');
}

void StandIns::note(qint32 title, const QString &from, const QString &to)
{
    titles_.add(title);
    if (seen_.contains({from, to}))
        return;
    seen_.insert({from, to});
    if (named_.size() < namedChanges)
        named_ << quoted(from) + QStringLiteral(" \u2192 ") + quoted(to);
    else
        ++more_;
}

QString StandIns::message() const
{
    const QString changes = named_.join(QStringLiteral(", "));
    if (more_ == 0)
        return titles_.message({changes});
    return titles_.message(
        {Labels::text("exportmarksmore", "^1 and ^2 more", {changes, QString::number(more_)})});
}
