/*
 * Builds the opening lines of a SMIL presentation, one construct per list entry. Attribute values
 * pass through tag to quoted, which escapes them, so callers hand in raw text. The layout element
 * is left open by head and closed by video, so layout lines belong between the two.
 */
#include "export/SmilMarkup.h"

#include "platform/XmlWriter.h"

namespace SmilMarkup {

QString quoted(const QString &value)
{
    return u'"' + XmlWriter::escapeAttribute(value) + u'"';
}

QString tag(const QString &name, const Attributes &attributes, const QString &ending)
{
    QString line = u'<' + name;
    // Attributes keep the order of the list, and an empty list gives just the name and the ending.
    for (const auto &[attribute, value] : attributes)
        line += u' ' + attribute + u'=' + quoted(value);
    return line + ending;
}

QStringList head(const QString &documentname)
{
    QString title = documentname;
    // Changed before tag escapes the value, so no double quote of the name reaches the escaping.
    title.replace(u'"', u'\'');
    return {
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<?quicktime type=\"application/smil\"?>"),
        tag(QStringLiteral("smil"),
            {{QStringLiteral("xmlns:qt"), QStringLiteral("http://www.apple.com/quicktime/resources/smilextensions")},
             {QStringLiteral("qt:autoplay"), QStringLiteral("false")},
             {QStringLiteral("qt:time-slider"), QStringLiteral("true")}},
            QStringLiteral(">")),
        QStringLiteral("<head>"),
        tag(QStringLiteral("meta"), {{QStringLiteral("name"), QStringLiteral("title")}, {QStringLiteral("content"), title}},
            QStringLiteral("/>")),
        QStringLiteral("<layout>"),
    };
}

QStringList video(const QString &movie)
{
    // The body and par elements stay open after the last line; the caller must close them.
    return {
        QStringLiteral("</layout>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<par>"),
        QStringLiteral("<!-- VIDEO -->"),
        tag(QStringLiteral("video"), {{QStringLiteral("src"), movie}, {QStringLiteral("region"), QStringLiteral("videoregion")}},
            QStringLiteral("/>")),
    };
}

} // namespace SmilMarkup
