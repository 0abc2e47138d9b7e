#include "import/OverrideFaces.h"

#include "platform/Text.h"

void OverrideFaces::applyBlock(QStringView codes)
{
    for (const QStringView code : codes.split(u'\\'))
        apply(code.trimmed());
}

void OverrideFaces::apply(QStringView code)
{
    if (code.startsWith(u'r')) {
        const std::optional<Faces> named = code.size() > 1 && styles_ ? styles_(code.mid(1)) : std::nullopt;
        wanted_ = named.value_or(style_);
        return;
    }
    if (code.isEmpty())
        return;
    const QStringView value = code.mid(1);
    for (const QChar c : value) {
        if (c < u'0' || c > u'9')
            return;
    }
    const qint32 number = Text::leadingInt(value);
    switch (code[0].unicode()) {
    case u'i': wanted_[0] = number != 0; break;
    case u'b': wanted_[1] = number == 1 || number >= 700; break;
    case u'u': wanted_[2] = number != 0; break;
    default: break;
    }
}

QString OverrideFaces::change(const Faces &to)
{
    static const char *const names[] = {"i", "b", "u"};
    QString tags;
    for (int f = 0; f < 3; ++f) {
        if (written_[f] != to[f])
            tags += QStringLiteral("<%1%2>").arg(to[f] ? QString() : QStringLiteral("/"), QLatin1String(names[f]));
    }
    written_ = to;
    return tags;
}
