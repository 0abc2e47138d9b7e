/*
 * Keeps the faces the codes ask for apart from those the output has open, and produces the tags
 * that lead from one to the other. Codes alter only wanted_; change() alone alters written_ and
 * the opened_ stack, which must agree. Codes must be applied before catchUp(), and close() leaves
 * wanted_ as it was.
 */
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
    // A value that is not all digits switches nothing, so "bord2", whose value is "ord2", is not
    // taken for bold.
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
    if (to == written_)
        return {};
    static const char *const names[] = {"i", "b", "u"};
    const auto tag = [](bool open, int face) {
        return (open ? QStringLiteral("<") : QStringLiteral("</")) + QLatin1String(names[face]) + u'>';
    };
    // The faces opened before the first one that ends stay open; the others
    // close innermost first, and those still wanted open again in their order.
    qsizetype kept = 0;
    // With i, b and u open and b no longer wanted, kept is 1: u and b close, u opens again, and
    // the stack becomes i, u.
    while (kept < openCount_ && to[opened_[kept]])
        ++kept;
    QString tags;
    for (qsizetype at = openCount_; at-- > kept;)
        tags += tag(false, opened_[at]);
    qsizetype count = kept;
    // The stack is compacted in place: count never passes at, so no entry is overwritten before it
    // is read.
    for (qsizetype at = kept; at < openCount_; ++at) {
        if (to[opened_[at]]) {
            tags += tag(true, opened_[at]);
            opened_[count++] = opened_[at];
        }
    }
    for (int f = 0; f < 3; ++f) {
        if (to[f] && !written_[f]) {
            tags += tag(true, f);
            opened_[count++] = quint8(f);
        }
    }
    openCount_ = count;
    written_ = to;
    return tags;
}
