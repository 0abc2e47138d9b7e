#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The picture names a picture list gives, read by each list's own layout.
namespace PictureListNames {

// The first group of every match of pattern, line by line.
inline QStringList captured(const QString &text, const char *pattern)
{
    QStringList found;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::MultilineOption).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

inline QStringList namesIn(const QString &label, const QString &list)
{
    if (label == u"Sonic Scenarist")
        return captured(list, "^\\d{4,}\\t[^\\t]*\\t[^\\t]*\\t([^\\r]*)");
    if (label == u"FAB")
        return captured(list, "^(.*) \\S+ \\S+ 000 000 \\d+ \\d+\\r?$");
    if (label == u"Adobe Encore Image")
        return captured(list, "^\\d+ \\S+ \\S+ ([^\\r]*)");
    if (label == u"STL Graphic")
        return captured(list, "<<graphic>>([^\\r]+)");
    return captured(list, ">([^<]*)</Graphic>");
}

} // namespace PictureListNames
