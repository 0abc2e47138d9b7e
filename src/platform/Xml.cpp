#include "platform/Xml.h"

#include <QXmlStreamReader>

namespace {

// Deeper trees are refused: every reader of a tree walks it recursively, and
// a foreign file must not be able to exhaust the stack.
constexpr int kMaxDepth = 1000;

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

} // namespace Xml
