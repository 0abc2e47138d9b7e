// The tag scanner of TitleExporterQV: finds elements and their attributes in
// XML-like text by plain searches, without an XML parser. It works on UTF-16
// indexes and converts positions to characters (from 1) only at its edges.
#include "export/TitleExporterQV.h"

#include "platform/Text.h"

#include <algorithm>

namespace {

// The index of the first of the two quote kinds after index from: a double
// quote, else a single one; -1 for neither.
qsizetype quoteAfter(const QString &text, qsizetype from)
{
    const qsizetype doubled = text.indexOf(u'"', from + 1);
    return doubled >= 0 ? doubled : text.indexOf(u'\'', from + 1);
}

} // namespace

bool TitleExporterQV::GetNextItem(qint32 &pos, const QString &text, const QString &tagpath,
                                  QString &content, QString &attributes)
{
    qsizetype p = Text::utf16Index(text, std::max(pos, 1) - 1);
    const QStringList names = tagpath.split(u'/');
    for (const QString &name : names) {
        p = text.indexOf(QLatin1Char('<') + name + QLatin1Char(' '), p, Qt::CaseInsensitive);
        if (p < 0)
            return false;
    }
    const QString &name = names.last();
    const qsizetype e = p + name.size(); // the name's last character
    const qsizetype b = text.indexOf(u'>', p);
    if (b < 0)
        return false;
    const qsizetype c = text.indexOf(QStringLiteral("</") + name, b, Qt::CaseInsensitive);
    if (c < 0)
        return false;
    content = text.mid(b + 1, c - b - 1);
    attributes = text.mid(e + 1, b - e - 1);
    pos = Text::charPosition(text, int(b)) + 1;
    return true;
}

QString TitleExporterQV::GetParameter(const QString &attributes, const QString &name)
{
    const qsizetype a = attributes.indexOf(name, 0, Qt::CaseInsensitive);
    if (a < 0)
        return {};
    const qsizetype b = quoteAfter(attributes, a);
    if (b < 0)
        return {};
    const qsizetype c = quoteAfter(attributes, b);
    if (c < 0)
        return {};
    return attributes.mid(b + 1, c - b - 1);
}
