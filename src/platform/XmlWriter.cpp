#include "platform/XmlWriter.h"

#include "platform/Xml.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <iterator>

namespace {

enum class Escapes { Text, Attribute };

// The reference that stands for the character u; none where it stands as it is.
QLatin1StringView referenceFor(char16_t u, Escapes escapes)
{
    switch (u) {
    case '&': return QLatin1StringView("&amp;");
    case '<': return QLatin1StringView("&lt;");
    case '>': return QLatin1StringView("&gt;");
    case '\r': return QLatin1StringView("&#13;");
    default: break;
    }
    if (escapes == Escapes::Text)
        return {};
    switch (u) {
    case '"': return QLatin1StringView("&quot;");
    case '\t': return QLatin1StringView("&#9;");
    case '\n': return QLatin1StringView("&#10;");
    default: return {};
    }
}

// How many characters at the start of text stand as they are in either
// escape: printable ASCII but the markup characters. Most text is all such.
qsizetype plainLength(QStringView text)
{
    const char16_t *const begin = text.utf16();
    return std::find_if(begin, begin + text.size(),
                        [](char16_t u) {
                            return u < 0x20 || u >= 0x7F || u == u'&' || u == u'<' || u == u'>' || u == u'"';
                        })
         - begin;
}

// Appends text without the characters XML cannot carry, escaped; the
// stretches that need neither are appended whole.
void appendEscaped(QString &out, QStringView text, Escapes escapes)
{
    qsizetype from = 0;
    for (qsizetype i = plainLength(text); i < text.size();) {
        const int length = Xml::legalLengthAt(text, i);
        const QLatin1StringView reference = length == 1 ? referenceFor(text[i].unicode(), escapes) : QLatin1StringView();
        if (length > 0 && reference.isNull()) {
            i += length;
            continue;
        }
        out.append(text.sliced(from, i - from));
        out.append(reference);
        i += length > 0 ? length : 1;
        from = i;
    }
    out.append(text.sliced(from));
}

// Whether appendEscaped would append text as it is.
bool standsAsItIs(QStringView text, Escapes escapes)
{
    for (qsizetype i = 0; i < text.size();) {
        const int length = Xml::legalLengthAt(text, i);
        if (length == 0 || (length == 1 && !referenceFor(text[i].unicode(), escapes).isNull()))
            return false;
        i += length;
    }
    return true;
}

// Appends the pieces with one growth of out at most: a tag or an attribute
// is a few short pieces, each a call of its own otherwise.
void appendPieces(QString &out, std::initializer_list<QStringView> pieces)
{
    const qsizetype at = out.size();
    qsizetype size = at;
    for (const QStringView piece : pieces)
        size += piece.size();
    // Doubled at least, so that a long text is moved seldom.
    if (out.capacity() < size)
        out.reserve(std::max(size, 2 * out.capacity()));
    out.resize(size);
    char16_t *to = reinterpret_cast<char16_t *>(out.data()) + at;
    for (const QStringView piece : pieces) {
        // The pieces are a few characters each: moved in place rather than
        // through a call of the library's copy, which costs more than they do.
        const char16_t *from = piece.utf16();
        for (qsizetype i = 0, n = piece.size(); i < n; ++i)
            *to++ = from[i];
    }
}

QString escaped(const QString &text, Escapes escapes)
{
    // Most text needs no change: handed back shared.
    if (standsAsItIs(text, escapes))
        return text;
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text, escapes);
    return out;
}

} // namespace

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
    appendPieces(out_, {u"<", name});
    open_.append(name);
    startTagOpen_ = true;
}

void XmlWriter::writeAttribute(const QString &name, QStringView value)
{
    if (!startTagOpen_)
        return;
    if (plainLength(value) == value.size()) {
        appendPieces(out_, {u" ", name, u"=\"", value, u"\""});
        return;
    }
    appendPieces(out_, {u" ", name, u"=\""});
    appendAttribute(out_, value);
    out_ += QLatin1Char('"');
}

void XmlWriter::writeAttribute(const QString &name, qint64 value)
{
    char digits[24];
    const char *const end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    char16_t text[24];
    std::copy(static_cast<const char *>(digits), end, text);
    writeAttribute(name, QStringView(text, end - digits));
}

void XmlWriter::writeText(QStringView text)
{
    closeStartTag();
    appendText(out_, text);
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

void XmlWriter::writeRaw(QStringView markup)
{
    closeStartTag();
    appendPieces(out_, {markup});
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
    appendPieces(out_, {u"</", name, u">"});
}

QString XmlWriter::escapeText(const QString &text)
{
    return escaped(text, Escapes::Text);
}

QString XmlWriter::escapeAttribute(const QString &value)
{
    return escaped(value, Escapes::Attribute);
}

void XmlWriter::appendText(QString &out, QStringView text)
{
    appendEscaped(out, text, Escapes::Text);
}

void XmlWriter::appendAttribute(QString &out, QStringView value)
{
    appendEscaped(out, value, Escapes::Attribute);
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
