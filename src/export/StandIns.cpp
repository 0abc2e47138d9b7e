#include "export/StandIns.h"

#include <QRegularExpression>

namespace {

// A change as the warning shows it: what stood there and what was written;
// a tab is shown by its sign.
QString quoted(const QString &text)
{
    return u'"' + QString(text).replace(u'\t', u'\u21E5') + u'"';
}

} // namespace

QString StandIns::replaced(const QString &line, const QString &from, const QString &to, qint32 title)
{
    if (!line.contains(from, Qt::CaseInsensitive))
        return line;
    note(title, from, to);
    // Until none is left: "}  " loses both blanks.
    QString out = line;
    while (out.contains(from, Qt::CaseInsensitive))
        out.replace(from, to, Qt::CaseInsensitive);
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
    for (const QString &start : starts) {
        if (line.startsWith(start, Qt::CaseInsensitive)) {
            note(title, start, u' ' + start);
            return u' ' + line;
        }
    }
    return line;
}

QString StandIns::withoutBlankLines(const QString &text, qint32 title)
{
    QStringList kept;
    bool dropped = false;
    for (const QString &line : text.split(u'\r')) {
        const bool blank = !line.isEmpty() && line.trimmed().isEmpty();
        if (blank)
            note(title, line, QString());
        else
            kept << line;
        dropped = dropped || blank;
    }
    return dropped ? kept.join(u'\r') : text;
}

void StandIns::note(qint32 title, const QString &from, const QString &to)
{
    titles_.add(title);
    const QString change = quoted(from) + QStringLiteral(" \u2192 ") + quoted(to);
    if (!changes_.contains(change))
        changes_ << change;
}

QString StandIns::message() const
{
    return titles_.message({changes_.join(QStringLiteral(", "))});
}
