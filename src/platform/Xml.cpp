#include "platform/Xml.h"

#include "platform/InputLimits.h"

#include <QXmlStreamReader>

namespace {

// Deeper trees are refused: every reader of a tree walks it recursively, and
// a foreign file must not be able to exhaust the stack.
constexpr int kMaxDepth = InputLimits::maxNestingDepth;

// The length of the character at i that XML can carry (2 for a surrogate
// pair), or 0 for one it cannot.
int legalLengthAt(const QString &text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (u < 0x20)
        return u == '\t' || u == '\n' || u == '\r' ? 1 : 0;
    if (QChar::isHighSurrogate(u))
        return i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 0;
    if (QChar::isLowSurrogate(u) || u == 0xFFFE || u == 0xFFFF)
        return 0;
    return 1;
}

// Adds character data to `parent`, joining it to a text node just before so
// that one run of text (split by the reader at entity references) stays one
// node.
void addText(XmlNode parent, const QString &text)
{
    XmlNode last = parent.lastChild();
    if (last.isText())
        last.setText(last.text() + text);
    else
        parent.appendChild(XmlNode::createText(text));
}

} // namespace

namespace Xml {

XmlNode parse(const QString &text, XmlParseError *error)
{
    QXmlStreamReader reader(text);
    // Prefixes and xmlns attributes are kept as written, so markup comes
    // back as it was.
    reader.setNamespaceProcessing(false);

    XmlNode document = XmlNode::createDocument();
    XmlNode current = document;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxDepth) {
                reader.raiseError(QStringLiteral("Elements are nested too deeply."));
                break;
            }
            XmlNode element = XmlNode::createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute &a : reader.attributes())
                element.setAttribute(a.qualifiedName().toString(), a.value().toString());
            current.appendChild(element);
            current = element;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current.parent();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                current.appendChild(XmlNode::createCData(reader.text().toString()));
            else if (current.type() == XmlNode::Type::Element)
                addText(current, reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
            current.appendChild(XmlNode::createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            current.appendChild(XmlNode::createProcessingInstruction(
                reader.processingInstructionTarget().toString(),
                reader.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::DTD:
            current.appendChild(XmlNode::createDocumentType(reader.text().toString().trimmed()));
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        if (error) {
            error->line = reader.lineNumber();
            error->column = reader.columnNumber();
            error->code = int(reader.error());
            error->message = reader.errorString();
            error->node = current.name();
            error->token = reader.tokenString();
        }
        return {};
    }
    return document;
}

QString legalCharacters(const QString &text)
{
    qsizetype i = 0;
    int n = 0;
    while (i < text.size() && (n = legalLengthAt(text, i)) > 0)
        i += n;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    out.reserve(text.size());
    while (i < text.size()) {
        n = legalLengthAt(text, i);
        out.append(text.constData() + i, n);
        i += n > 0 ? n : 1;
    }
    return out;
}

} // namespace Xml
