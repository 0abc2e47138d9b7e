#include "platform/Xml.h"

#include "platform/InputLimits.h"

#include <QXmlStreamReader>

namespace {

// Deeper trees are refused: every reader of a tree walks it recursively, and
// a foreign file must not be able to exhaust the stack.
constexpr int kMaxDepth = InputLimits::maxNestingDepth;

bool startsAt(QStringView text, qsizetype i, QLatin1StringView what)
{
    return text.sliced(i).startsWith(what);
}

// The position after the next `end` from i on; -1 when none follows.
qsizetype after(QStringView text, qsizetype i, QLatin1StringView end)
{
    const qsizetype at = text.indexOf(end, i);
    return at < 0 ? -1 : at + end.size();
}

// Where the first start tag with more than `limit` attributes begins, or -1.
// The stream reader checks each attribute against all before it, so such a
// tag is refused before it is given to it. Attributes are counted by their
// "=" outside quoted values, and the quoted literals of a document type
// declaration count too: an entity's text can hold a start tag. Comments,
// CDATA sections and processing instructions are skipped. Linear in the text.
// `complete` gets where a markup begins that does not end in the text (the
// text's size when every one ends), so that a text read in pieces can be
// scanned a piece at a time.
qsizetype firstCrowdedTag(QStringView text, int limit, qsizetype &complete)
{
    constexpr qsizetype kCrowded = -2;
    const qsizetype n = text.size();
    // Scans a tag or declaration from i to its closing '>'; gives the
    // position after it, kCrowded, or -1 when it does not end.
    auto scanMarkup = [&](qsizetype i, bool declaration) -> qsizetype {
        int equals = 0;
        int brackets = 0;
        char16_t quote = 0;
        for (; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (quote) {
                if (c == quote) {
                    quote = 0;
                    if (declaration)
                        equals = 0; // each literal on its own
                } else if (c == '=' && declaration && ++equals > limit) {
                    return kCrowded;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (declaration && startsAt(text, i, QLatin1StringView("<!--"))) {
                if ((i = after(text, i + 4, QLatin1StringView("-->"))) < 0)
                    return -1;
                --i;
            } else if (declaration && startsAt(text, i, QLatin1StringView("<?"))) {
                if ((i = after(text, i + 2, QLatin1StringView("?>"))) < 0)
                    return -1;
                --i;
            } else if (c == '=' && !declaration && ++equals > limit) {
                return kCrowded;
            } else if (c == '[' && declaration) {
                ++brackets;
            } else if (c == ']' && declaration) {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                return i + 1;
            }
        }
        return -1;
    };
    qsizetype i = 0;
    complete = n;
    while ((i = text.indexOf(u'<', i)) >= 0) {
        const qsizetype start = i;
        if (startsAt(text, i, QLatin1StringView("<!--")))
            i = after(text, i + 4, QLatin1StringView("-->"));
        else if (startsAt(text, i, QLatin1StringView("<![CDATA[")))
            i = after(text, i + 9, QLatin1StringView("]]>"));
        else if (startsAt(text, i, QLatin1StringView("<?")))
            i = after(text, i + 2, QLatin1StringView("?>"));
        else
            i = scanMarkup(i + 1, startsAt(text, i, QLatin1StringView("<!")));
        if (i == kCrowded)
            return start;
        if (i < 0) {
            complete = start;
            return -1;
        }
    }
    return -1;
}

// Fills error for a tag refused by firstCrowdedTag.
void reportCrowdedTag(QStringView text, qsizetype at, int limit, XmlParseError *error)
{
    if (!error)
        return;
    // Lines end as the stream reader counts them: LF, CR LF or CR.
    qint64 line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < at; ++i) {
        const char16_t c = text[i].unicode();
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    error->line = line;
    error->column = at - lineStart;
    error->code = int(QXmlStreamReader::CustomError);
    error->message = QStringLiteral("An element has more than %1 attributes.").arg(limit);
    qsizetype nameEnd = at + 1;
    while (nameEnd < text.size() && !text[nameEnd].isSpace() && text[nameEnd] != u'>' && text[nameEnd] != u'/')
        ++nameEnd;
    error->node = text.sliced(at + 1, nameEnd - at - 1).toString();
    error->token = QStringLiteral("StartElement");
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

bool crowded(QStringView text, int maxAttributes, XmlParseError *error, qsizetype *complete)
{
    qsizetype ends = 0;
    const qsizetype at = firstCrowdedTag(text, maxAttributes, ends);
    if (complete)
        *complete = ends;
    if (at < 0)
        return false;
    reportCrowdedTag(text, at, maxAttributes, error);
    return true;
}

XmlNode parse(const QString &text, XmlParseError *error, int maxAttributes)
{
    if (crowded(text, maxAttributes, error))
        return {};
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
