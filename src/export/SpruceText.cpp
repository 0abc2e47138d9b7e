/*
 * Takes the marks of the Spruce formats out of a title's text, one replacement feeding the next.
 */
#include "export/SpruceText.h"

#include "export/StandIns.h"

#include <QRegularExpression>

#include <algorithm>

namespace SpruceText {

QString withoutMarks(const QString &text, StandIns &standIns, qint32 title)
{
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c == u'|' || c == u'\t' || c == u'^'; }))
        return text;
    QString plain = standIns.replaced(text, QStringLiteral("|"), QStringLiteral("/"), title);
    plain = standIns.replaced(plain, QStringLiteral("\t"), QStringLiteral(" "), title);
    static const QRegularExpression faceSwitch(QStringLiteral("\\^([BIUbiu])"));
    return standIns.replacedMatches(plain, faceSwitch, QStringLiteral("^ \\1"), QStringLiteral("^"),
                                    QStringLiteral("^ "), title);
}

} // namespace SpruceText
