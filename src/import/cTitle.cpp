#include "import/cTitle.h"

#include "platform/Text.h"

namespace {

// The rest of a name from its first character that is not a digit.
QString GetSuffix(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9'))
            return name.mid(i);
    }
    return {};
}

} // namespace

QString cTitle::filename() const
{
    if (!realfilename.isEmpty())
        return realfilename;
    // A number not below zero as Text::format(eventnr, "0000") writes it,
    // without walking the pattern for every title.
    QString name = eventnr >= 0 ? QString::number(eventnr).rightJustified(4, u'0')
                                : Text::format(eventnr, QStringLiteral("0000"));
    name += eventsuffix;
    return name;
}

void cTitle::filename(const QString &name)
{
    eventnr = Text::leadingInt(name);
    if (eventnr >= 1 && !name.startsWith(QLatin1Char('0'))) {
        eventsuffix = Text::field(GetSuffix(name), QStringLiteral("."), 1);
        return;
    }
    QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() >= 2)
        parts.removeLast();
    realfilename = parts.join(QLatin1Char('.'));
}

QString cTitle::dump(bool withtc) const
{
    // Sized first and written once: a long list dumps every title.
    const QString name = eventnr >= 0 ? filename() : QString();
    const bool timed = withtc && !start.isEmpty() && !ende.isEmpty();
    qsizetype size = (eventnr >= 0 ? name.size() + 7 : 0) + (timed ? start.size() + ende.size() + 6 : 0);
    for (const QString &text : lines)
        size += text.size() + 1;
    QString out;
    out.reserve(size);
    if (eventnr >= 0) {
        out += u"/file ";
        out += name;
    }
    if (timed) {
        if (eventnr >= 0)
            out += u'\r';
        out += u"/tc ";
        out += start;
        out += u' ';
        out += ende;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0 || eventnr >= 0 || timed)
            out += u'\r';
        out += lines[i];
    }
    return out;
}
