#include "platform/XmlWriter.h"

#include "platform/Xml.h"

void XmlWriter::writeDeclaration()
{
    out_ += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

void XmlWriter::closeStartTag()
{
    if (startTagOpen_) {
        out_ += QLatin1Char('>');
        startTagOpen_ = false;
    }
}

void XmlWriter::startElement(const QString &name)
{
    closeStartTag();
    out_ += QLatin1Char('<');
    out_ += name;
    open_.append(name);
    startTagOpen_ = true;
}

void XmlWriter::writeAttribute(const QString &name, const QString &value)
{
    if (!startTagOpen_)
        return;
    out_ += QLatin1Char(' ');
    out_ += name;
    out_ += QStringLiteral("=\"");
    out_ += escapeAttribute(value);
    out_ += QLatin1Char('"');
}

void XmlWriter::writeText(const QString &text)
{
    closeStartTag();
    out_ += escapeText(text);
}

void XmlWriter::writeCData(const QString &text)
{
    closeStartTag();
    // "]]>" would end the section early: split it across two sections.
    QString body = Xml::legalCharacters(text);
    body.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    out_ += QStringLiteral("<![CDATA[");
    out_ += body;
    out_ += QStringLiteral("]]>");
}

void XmlWriter::writeComment(const QString &text)
{
    closeStartTag();
    out_ += QStringLiteral("<!--");
    out_ += sanitizeComment(text);
    out_ += QStringLiteral("-->");
}

void XmlWriter::writeProcessingInstruction(const QString &target, const QString &data)
{
    closeStartTag();
    QString body = Xml::legalCharacters(data);
    body.replace(QStringLiteral("?>"), QStringLiteral("? >"));
    out_ += QStringLiteral("<?");
    out_ += target;
    if (!body.isEmpty()) {
        out_ += QLatin1Char(' ');
        out_ += body;
    }
    out_ += QStringLiteral("?>");
}

void XmlWriter::writeRaw(const QString &markup)
{
    closeStartTag();
    out_ += markup;
}

void XmlWriter::endElement()
{
    if (open_.isEmpty())
        return;
    const QString name = open_.takeLast();
    if (startTagOpen_) {
        out_ += QStringLiteral("/>");
        startTagOpen_ = false;
        return;
    }
    out_ += QStringLiteral("</");
    out_ += name;
    out_ += QLatin1Char('>');
}

QString XmlWriter::escapeText(const QString &given)
{
    const QString text = Xml::legalCharacters(given);
    // Most text needs no change: hand it back shared.
    bool plain = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '&' || u == '<' || u == '>' || u == '\r') {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '\r': out += QStringLiteral("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

QString XmlWriter::escapeAttribute(const QString &given)
{
    const QString value = Xml::legalCharacters(given);
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\t': out += QStringLiteral("&#9;"); break;
        case '\n': out += QStringLiteral("&#10;"); break;
        case '\r': out += QStringLiteral("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

QString XmlWriter::sanitizeComment(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : Xml::legalCharacters(text)) {
        if (c == QLatin1Char('-') && out.endsWith(QLatin1Char('-')))
            out += QLatin1Char(' ');
        out += c;
    }
    if (out.endsWith(QLatin1Char('-')))
        out += QLatin1Char(' ');
    return out;
}
