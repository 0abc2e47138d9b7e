#include "import/cTitle.h"

#include "platform/Text.h"

#include <utility>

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
    return Text::format(eventnr, QStringLiteral("0000")) + eventsuffix;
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
    // Joined as it goes: one text, no list of lines first.
    QString out;
    bool first = true;
    const auto line = [&](const QString &text) {
        if (!std::exchange(first, false))
            out += u'\r';
        out += text;
    };
    if (eventnr >= 0)
        line(QStringLiteral("/file ") + filename());
    if (withtc && !start.isEmpty() && !ende.isEmpty())
        line(QStringLiteral("/tc ") + start + u' ' + ende);
    for (const QString &text : lines)
        line(text);
    return out;
}
