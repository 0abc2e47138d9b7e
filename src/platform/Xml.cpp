#include "platform/Xml.h"

#include "platform/InputLimits.h"

#include <QXmlStreamReader>

#include <limits>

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

// An element as the reader's start tag gives it: its name and attributes.
XmlNode elementOf(const QXmlStreamReader &reader)
{
    XmlNode element = XmlNode::createElement(reader.qualifiedName().toString());
    for (const QXmlStreamAttribute &a : reader.attributes())
        element.setAttribute(a.qualifiedName().toString(), a.value().toString());
    return element;
}

// Builds a tree below a node from the reader's tokens, one at a time; the
// tokens are those of the node's content, each element closed in it.
class TreeBuilder {
public:
    explicit TreeBuilder(XmlNode top) : current_(std::move(top)) {}

    void add(const QXmlStreamReader &reader)
    {
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement: {
            XmlNode element = elementOf(reader);
            current_.appendChild(element);
            current_ = element;
            break;
        }
        case QXmlStreamReader::EndElement:
            current_ = current_.parent();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                current_.appendChild(XmlNode::createCData(reader.text().toString()));
            else if (current_.type() == XmlNode::Type::Element)
                addText(current_, reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
            current_.appendChild(XmlNode::createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            current_.appendChild(XmlNode::createProcessingInstruction(
                reader.processingInstructionTarget().toString(), reader.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::DTD:
            current_.appendChild(XmlNode::createDocumentType(reader.text().toString().trimmed()));
            break;
        default:
            break;
        }
    }

private:
    XmlNode current_;
};

// Where the piece of text that begins at `from` ends when it is handed to
// the reader: just before a markup that does not end within some thousand
// characters from there, so that no piece ends inside a markup (a tag,
// comment or CDATA section) and a text is never cut inside a reference or a
// line end; the text's end when no such markup follows.
qsizetype pieceEnd(QStringView text, qsizetype from)
{
    for (qsizetype size = qsizetype(1) << 16; from + size < text.size(); size *= 2) {
        qsizetype complete = 0;
        firstCrowdedTag(text.sliced(from, size), std::numeric_limits<int>::max(), complete);
        if (complete < size && complete > 0)
            return from + complete;
    }
    return text.size();
}

// Runs the stream reader over the text with the checks every parse makes,
// handing each token to `token`: whether the text is well-formed, error
// filled when not. The reader is given the text a piece at a time, so that
// it holds no copy of the whole.
bool readTokens(const QString &text, XmlParseError *error, int maxAttributes,
                const std::function<void(const QXmlStreamReader &)> &token)
{
    if (Xml::crowded(text, maxAttributes, error))
        return false;
    QXmlStreamReader reader;
    // Prefixes and xmlns attributes are kept as written, so markup comes
    // back as it was.
    reader.setNamespaceProcessing(false);
    qsizetype given = 0;
    const auto giveMore = [&] {
        const qsizetype end = pieceEnd(text, given);
        reader.addData(text.mid(given, end - given));
        given = end;
    };
    giveMore();
    // The names of the open elements, for the error.
    QStringList open;
    // Running out of text before its end only waits for the next piece.
    const auto waiting = [&] {
        return reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && given < text.size();
    };
    while (!reader.atEnd() || waiting()) {
        if (waiting())
            giveMore(); // the reader goes on where it stopped
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (open.size() >= kMaxDepth) {
                reader.raiseError(QStringLiteral("Elements are nested too deeply."));
                continue;
            }
            open.append(reader.qualifiedName().toString());
            break;
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Invalid:
            continue;
        default:
            break;
        }
        token(reader);
    }
    if (!reader.hasError())
        return true;
    if (error) {
        error->line = reader.lineNumber();
        error->column = reader.columnNumber();
        error->code = int(reader.error());
        error->message = reader.errorString();
        error->node = open.isEmpty() ? QString() : open.last();
        error->token = reader.tokenString();
    }
    return false;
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
    XmlNode document = XmlNode::createDocument();
    TreeBuilder builder(document);
    if (!readTokens(text, error, maxAttributes, [&builder](const QXmlStreamReader &reader) { builder.add(reader); }))
        return {};
    return document;
}

bool parseElements(const QString &text, const std::function<bool(const XmlNode &, const Around &)> &take,
                   const std::function<void(const XmlNode &, const Around &)> &taken, XmlParseError *error,
                   int maxAttributes)
{
    Around around;
    XmlNode piece;
    TreeBuilder builder(piece);
    int inside = 0; // how deep the reader is in piece
    return readTokens(text, error, maxAttributes, [&](const QXmlStreamReader &reader) {
        const QXmlStreamReader::TokenType token = reader.tokenType();
        if (inside > 0) {
            builder.add(reader);
            if (token == QXmlStreamReader::StartElement) {
                ++inside;
            } else if (token == QXmlStreamReader::EndElement && --inside == 0) {
                taken(piece, around);
                piece = {}; // the builder has left it too
            }
        } else if (token == QXmlStreamReader::StartElement) {
            XmlNode element = elementOf(reader);
            if (take(element, around)) {
                piece = element;
                builder = TreeBuilder(piece);
                inside = 1;
            } else {
                around.append(element);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            around.removeLast();
        }
    });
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
