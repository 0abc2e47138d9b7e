#include "platform/Xml.h"

#include "platform/InputLimits.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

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
// `lastStart` gets where the last markup that begins in it begins (-1: none).
qsizetype firstCrowdedTag(QStringView text, int limit, qsizetype &complete, qsizetype &lastStart)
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
    lastStart = -1;
    while ((i = text.indexOf(u'<', i)) >= 0) {
        const qsizetype start = i;
        lastStart = start;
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

// Where a place in a text is, as the stream reader counts: lines from 1,
// ended by LF, CR LF or CR, and columns from 0.
struct Place {
    qint64 line = 1;
    qint64 column = 0;

    // The place `length` characters further on in text, which begins here.
    Place after(QStringView text, qsizetype length) const
    {
        Place place = *this;
        qsizetype lineStart = -column;
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t c = text[i].unicode();
            if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) {
                ++place.line;
                lineStart = i + 1;
            }
        }
        place.column = length - lineStart;
        return place;
    }
};

// Fills error for a tag refused by firstCrowdedTag; the text begins at `from`.
void reportCrowdedTag(QStringView text, qsizetype at, int limit, XmlParseError *error, Place from = {})
{
    if (!error)
        return;
    const Place place = from.after(text, at);
    error->line = place.line;
    error->column = place.column;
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

// A text as the stream reader is given it: a piece at a time, each scanned
// for a start tag with too many attributes before the reader sees it, and
// cut before the last markup that begins in it, so that the reader never
// gets a markup the scan has not seen end, nor a text cut inside a
// reference or a line end. A markup that has not ended is scanned again only
// once the text held has doubled, so the scans stay linear in the text.
class Feed {
public:
    Feed(const TextPieces &text, int maxAttributes) : text_(text), maxAttributes_(maxAttributes) {}

    // The next text for the reader; none at the end or once a crowded tag
    // is found.
    std::optional<QString> next()
    {
        while (!done_) {
            const QString piece = text_();
            const bool last = piece.isEmpty();
            pending_ += piece;
            if (!last && pending_.size() < 2 * unended_)
                continue;
            qsizetype complete = 0;
            qsizetype lastStart = -1;
            const qsizetype at = firstCrowdedTag(pending_, maxAttributes_, complete, lastStart);
            if (at >= 0) {
                reportCrowdedTag(pending_, at, maxAttributes_, &crowdedError_, place_);
                crowded_ = true;
                done_ = true;
                pending_.clear();
                break;
            }
            const qsizetype cut = last ? pending_.size() : std::max<qsizetype>(lastStart, 0);
            done_ = last;
            unended_ = pending_.size() - cut;
            if (cut == 0)
                continue;
            place_ = place_.after(pending_, cut);
            QString given = pending_.left(cut);
            pending_.remove(0, cut);
            return given;
        }
        return std::nullopt;
    }
    // Reads the rest of the text only to find a crowded tag in it.
    void drain()
    {
        while (next()) {
        }
    }
    // Whether a crowded tag was found, its error filled.
    bool crowded(XmlParseError *error) const
    {
        if (crowded_ && error)
            *error = crowdedError_;
        return crowded_;
    }

private:
    const TextPieces &text_;
    const int maxAttributes_;
    QString pending_;
    qsizetype unended_ = 0;
    Place place_; // where pending_ begins
    bool done_ = false;
    bool crowded_ = false;
    XmlParseError crowdedError_;
};

// Whether a text holds nothing but the blanks XML allows between markups.
bool onlyBlanks(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
}

// Runs the stream reader over the text with the checks every parse makes,
// handing each token to `token`: whether the text is well-formed, error
// filled when not. The reader is given the text a piece at a time, so that
// neither it nor this holds the whole. A start tag with too many attributes
// is the error wherever it stands, as though the whole text had been
// scanned first: after another fault the rest is still scanned for one.
bool readTokens(const TextPieces &text, XmlParseError *error, int maxAttributes,
                const std::function<void(const QXmlStreamReader &)> &token)
{
    Feed feed(text, maxAttributes);
    QXmlStreamReader reader;
    // Prefixes and xmlns attributes are kept as written, so markup comes
    // back as it was.
    reader.setNamespaceProcessing(false);
    bool ended = false;
    const auto giveMore = [&] {
        if (const std::optional<QString> piece = feed.next())
            reader.addData(*piece);
        else
            ended = true;
    };
    giveMore();
    // The names of the open elements, for the error.
    QStringList open;
    for (;;) {
        if (reader.atEnd()) {
            // Running out of text before its end only waits for the next piece.
            const bool waiting = reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
            if ((reader.hasError() && !waiting) || ended)
                break;
            if (waiting) {
                giveMore();
                continue;
            }
            // The reader ends a document where its piece ends after the
            // root; what follows is read too, as the whole text would be.
            QString rest;
            while (const std::optional<QString> piece = feed.next())
                rest += *piece;
            ended = true;
            if (onlyBlanks(rest))
                break;
            reader.addData(rest);
        }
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
    const bool faulty = reader.hasError();
    if (faulty)
        feed.drain();
    if (feed.crowded(error))
        return false;
    if (!faulty)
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
    qsizetype lastStart = 0;
    const qsizetype at = firstCrowdedTag(text, maxAttributes, ends, lastStart);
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
    if (!readTokens(TextPiece::of(text), error, maxAttributes,
                    [&builder](const QXmlStreamReader &reader) { builder.add(reader); }))
        return {};
    return document;
}

bool parseElements(const QString &text, const std::function<bool(const XmlNode &, const Around &)> &take,
                   const std::function<void(const XmlNode &, const Around &)> &taken, XmlParseError *error,
                   int maxAttributes)
{
    return parseElements(TextPiece::of(text), take, taken, error, maxAttributes);
}

bool parseElements(const TextPieces &text, const std::function<bool(const XmlNode &, const Around &)> &take,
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

QString markedIllegalCharacters(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size();) {
        const int n = legalLengthAt(out, i);
        if (n == 0)
            out[i++] = QChar(QChar::ReplacementCharacter);
        else
            i += n;
    }
    return out;
}

} // namespace Xml
