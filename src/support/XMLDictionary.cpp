#include "support/XMLDictionary.h"

#include "platform/Files.h"
#include "platform/Interaction.h"

#include "platform/InputLimits.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "support/Hexformat.h"

#include <QLocale>
#include <QSet>
#include <QtDebug>

namespace XMLDictionary {

namespace {

const QString kLineFeed = QStringLiteral("\n");
// Pieces of base64 text stand on lines of this many characters.
constexpr int kBase64LineWidth = 45;
// "<?xml" must start within this many characters of the text.
constexpr int kDeclarationReach = 80;

QString &supportAddress()
{
    static QString address = QStringLiteral("support@corantine.example");
    return address;
}

// ---- storage access: a storage is a dictionary or a collection; any other
// value counts as an empty storage that takes nothing.

int StorageCount(const Value &storage)
{
    if (storage.is(Value::Kind::Dictionary))
        return storage.toDictionary().count();
    if (storage.is(Value::Kind::Collection))
        return storage.toCollection().count();
    return 0;
}

Value StorageKey(const Value &storage, int index)
{
    if (storage.is(Value::Kind::Dictionary))
        return storage.toDictionary().key(index);
    return {};
}

Value StorageValue(const Value &storage, int index)
{
    if (storage.is(Value::Kind::Dictionary))
        return storage.toDictionary().valueAt(index);
    if (storage.is(Value::Kind::Collection))
        return storage.toCollection().item(index + 1);
    return {};
}

void ClearStorage(const Value &storage)
{
    if (storage.is(Value::Kind::Dictionary)) {
        Dictionary d = storage.toDictionary();
        d.clear();
    } else if (storage.is(Value::Kind::Collection)) {
        Collection c = storage.toCollection();
        for (int i = c.count(); i >= 1; --i)
            c.remove(i);
    }
}

void StoreValue(const Value &key, const Value &value, const Value &storage)
{
    if (storage.is(Value::Kind::Dictionary) && !key.isNil()) {
        Dictionary d = storage.toDictionary();
        d.setValue(key.toString(), value);
    } else if (storage.is(Value::Kind::Collection)) {
        Collection c = storage.toCollection();
        c.append(value);
    }
}

const void *storageIdentity(const Value &storage)
{
    if (storage.is(Value::Kind::Dictionary))
        return storage.toDictionary().identity();
    if (storage.is(Value::Kind::Collection))
        return storage.toCollection().identity();
    return nullptr;
}

// ---- writing

void IndentNode(XmlNode node, int count, bool closing)
{
    const QString indentation = kLineFeed + QString(count, QLatin1Char('\t'));
    node.parent().insertBefore(XmlNode::createText(indentation), node);
    if (closing)
        node.appendChild(XmlNode::createText(indentation));
}

QString realText(double value)
{
    // Shortest text that reads back as the same double; exponent form for
    // very large and very small magnitudes.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

struct ValueElement {
    QString name;
    bool closing = false; // holds indented content: its end tag gets a line of its own
};

ValueElement elementFor(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Int32: return {QStringLiteral("integer")};
    case Value::Kind::Double: return {QStringLiteral("real")};
    case Value::Kind::Date: return {QStringLiteral("date")};
    case Value::Kind::String: return {QStringLiteral("string")};
    case Value::Kind::Dictionary: return {QStringLiteral("dict"), true};
    case Value::Kind::Bytes: return {QStringLiteral("data"), true};
    case Value::Kind::Collection: return {QStringLiteral("array"), true};
    case Value::Kind::File: return {QStringLiteral("file"), true};
    case Value::Kind::Bool: return {value.toBool() ? QStringLiteral("true") : QStringLiteral("false")};
    case Value::Kind::Color: return {QStringLiteral("color")};
    default: return {QStringLiteral("null")};
    }
}

void appendText(XmlNode element, const QString &text)
{
    element.appendChild(XmlNode::createText(text));
}

void appendBase64(XmlNode element, const QByteArray &bytes, int level)
{
    const QString encoded = QString::fromLatin1(bytes.toBase64());
    // An empty buffer still gives one (empty) line, as a line-breaking
    // encoder's output split at its line breaks does.
    int at = 0;
    do {
        XmlNode piece = XmlNode::createText(encoded.mid(at, kBase64LineWidth));
        element.appendChild(piece);
        IndentNode(piece, level, false);
        at += kBase64LineWidth;
    } while (at < encoded.size());
}

void ParseStorage(const Value &storage, XmlNode element, QSet<const void *> &written, int level)
{
    const void *identity = storageIdentity(storage);
    if (written.contains(identity))
        return;
    written.insert(identity);

    const int count = StorageCount(storage);
    for (int i = 0; i < count; ++i) {
        const Value key = StorageKey(storage, i);
        if (!key.isNil()) {
            XmlNode keyElement = XmlNode::createElement(QStringLiteral("key"));
            appendText(keyElement, key.toString());
            element.appendChild(keyElement);
            IndentNode(keyElement, level, false);
        }
        const Value value = StorageValue(storage, i);
        const ValueElement kind = elementFor(value);
        XmlNode valueElement = XmlNode::createElement(kind.name);
        element.appendChild(valueElement);
        switch (value.kind()) {
        case Value::Kind::Int32: appendText(valueElement, QString::number(value.toInt32())); break;
        case Value::Kind::Double: appendText(valueElement, realText(value.toDouble())); break;
        case Value::Kind::Date: appendText(valueElement, value.toDate().sqlDateTime()); break;
        case Value::Kind::String: appendText(valueElement, value.toString()); break;
        case Value::Kind::Color:
            appendText(valueElement, QLatin1Char('#') + Hexformat::hex(qint32(value.toColor().value)));
            break;
        case Value::Kind::Dictionary:
        case Value::Kind::Collection:
            ParseStorage(value, valueElement, written, level + 1);
            break;
        case Value::Kind::Bytes: appendBase64(valueElement, value.toBytes(), level); break;
        case Value::Kind::File: appendBase64(valueElement, value.toFile().persistentForm(), level); break;
        default: break;
        }
        IndentNode(valueElement, level, kind.closing);
    }
}

// ---- reading

// The element's text, with the markup of anything else inside it.
QString NodeContents(const XmlNode &node)
{
    QString out;
    for (int i = 0; i < node.childCount(); ++i) {
        const XmlNode child = node.child(i);
        out += child.isText() ? child.text() : child.markup();
    }
    return out;
}

// The leading number of a text with an optional exponent ("1.5e-7x" -> 1.5e-7).
double leadingReal(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    const auto digitAt = [&](int at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool mantissa = false;
    while (digitAt(i)) {
        ++i;
        mantissa = true;
    }
    if (i < n && text[i] == u'.') {
        int j = i + 1;
        while (digitAt(j))
            ++j;
        if (mantissa || j > i + 1) {
            mantissa = true;
            i = j;
        }
    }
    if (!mantissa)
        return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            ++j;
        if (digitAt(j)) {
            while (digitAt(j))
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(QStringView(text).mid(start, i - start), &ok);
    if (ok)
        return value;
    // Only an out-of-range exponent fails here: saturate as the plain reading does.
    const bool negative = text[start] == u'-';
    const bool tiny = text.mid(start, i - start).contains(QLatin1String("e-"), Qt::CaseInsensitive);
    const double magnitude = tiny ? 0.0 : 1.7976931348623157e308;
    return negative ? -magnitude : magnitude;
}

Color colorFromText(const QString &text)
{
    QStringView digits(text);
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    quint32 value = 0;
    for (const QChar c : digits) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            break;
        value = (value << 4) | quint32(digit);
    }
    return Color(value);
}

QByteArray bytesFromBase64(const QString &text)
{
    // Characters outside the alphabet (indentation, line ends) are skipped.
    return QByteArray::fromBase64(text.toLatin1());
}

void ParseXML(const XmlNode &element, const Value &storage);

// The value an element of a known name gives; false for any other name.
bool readValue(const XmlNode &element, Value &out)
{
    const QString name = element.name();
    const auto is = [&](const char *kind) { return Text::equalsIgnoreCase(name, QLatin1String(kind)); };
    if (is("null")) {
        out = Value();
    } else if (is("integer")) {
        out = Numbers::toInt32(Text::leadingNumber(NodeContents(element)));
    } else if (is("real")) {
        out = leadingReal(NodeContents(element));
    } else if (is("date")) {
        Date date;
        out = Date::parseSqlDateTime(NodeContents(element), date) ? Value(date) : Value();
    } else if (is("string")) {
        out = NodeContents(element);
    } else if (is("dict")) {
        const Value nested = Dictionary();
        ParseXML(element, nested);
        out = nested;
    } else if (is("array")) {
        const Value nested = Collection();
        ParseXML(element, nested);
        out = nested;
    } else if (is("data")) {
        out = bytesFromBase64(NodeContents(element));
    } else if (is("file")) {
        const FileRef file = FileRef::fromPersistentForm(bytesFromBase64(NodeContents(element)));
        out = file.isNull() ? Value() : Value(file);
    } else if (is("true")) {
        out = true;
    } else if (is("false")) {
        out = false;
    } else if (is("color")) {
        out = colorFromText(NodeContents(element));
    } else {
        return false;
    }
    return true;
}

void ParseXML(const XmlNode &element, const Value &storage)
{
    ClearStorage(storage);
    Value pendingKey;
    for (int i = 0; i < element.childCount(); ++i) {
        const XmlNode child = element.child(i);
        if (!child.isElement())
            continue;
        if (pendingKey.isNil() && Text::equalsIgnoreCase(child.name(), QLatin1String("key"))) {
            pendingKey = NodeContents(child);
            continue;
        }
        Value value;
        if (readValue(child, value))
            StoreValue(pendingKey, value, storage);
        pendingKey = Value();
    }
}

// Line n (from 1) of the text after its line ends were made one kind; "" out of range.
QString lineOf(const QStringList &lines, qint64 n)
{
    return n >= 1 && n <= lines.size() ? lines[n - 1] : QString();
}

// At most this many characters of a line are quoted: a message box lays its
// whole text out, which takes seconds for a line of a megabyte.
constexpr qsizetype kQuoteLength = 200;

// The part of the text of at most kQuoteLength characters around the column,
// with "…" where it was cut.
QString quoteAround(const QString &text, qint64 column)
{
    if (text.size() <= kQuoteLength)
        return text;
    qsizetype start = qBound<qsizetype>(0, column - kQuoteLength / 2, text.size() - kQuoteLength);
    qsizetype end = start + kQuoteLength;
    // Never half a surrogate pair at either cut.
    if (start > 0 && text[start].isLowSurrogate())
        ++start;
    if (end < text.size() && text[end].isLowSurrogate())
        --end;
    const QString ellipsis(QChar(0x2026));
    return (start > 0 ? ellipsis : QString()) + text.mid(start, end - start)
           + (end < text.size() ? ellipsis : QString());
}

} // namespace

XmlNode ExportXML(const Dictionary &dictionary)
{
    XmlNode document = XmlNode::createDocument();
    XmlNode root = XmlNode::createElement(QStringLiteral("xmldict"));
    document.appendChild(root);
    QSet<const void *> written;
    ParseStorage(dictionary, root, written, 1);
    IndentNode(root, 0, true);
    document.appendChild(XmlNode::createText(kLineFeed));
    return document;
}

QString ExportXMLString(const Dictionary &dictionary)
{
    return ExportXML(dictionary).markup(true);
}

bool LoadXML(Dictionary &dictionary, const QString &text)
{
    const int at =
        Text::indexOfIgnoreCase(Text::left(text, kDeclarationReach + 4), QStringLiteral("<?xml"));
    if (at == 0 || at > kDeclarationReach)
        return false;
    // Blanks, blank lines or a byte-order mark may stand before the
    // declaration, where the parser takes nothing: they are dropped.
    const QString filtered = XMLCharacterFilter(Text::mid(text, at));
    XmlParseError error;
    const XmlNode document = Xml::parse(filtered, &error, InputLimits::maxDictionaryAttributes);
    if (document.isNull()) {
        ReportParseError(error, filtered);
        return false;
    }
    return LoadXML(dictionary, document);
}

bool LoadXML(Dictionary &dictionary, const FileRef &file)
{
    const Files::ReadResult read = Files::read(file, InputLimits::maxInputBytes);
    if (!read.ok())
        return false;
    // Line ends stay as they are; a byte-order mark is dropped.
    QByteArray bytes = read.bytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return LoadXML(dictionary, QString::fromUtf8(bytes));
}

bool LoadXML(Dictionary &dictionary, const XmlNode &document)
{
    const XmlNode root = document.firstChildElement();
    if (root.isNull())
        return false;
    ParseXML(root, dictionary);
    return true;
}

QString XMLCharacterFilter(const QString &text)
{
    return Xml::legalCharacters(text);
}

void ReportParseError(const XmlParseError &error, const QString &text)
{
    // The line number stands in the second ":"-separated field.
    const QString place = QStringLiteral("Line:%1:Column:%2: ").arg(error.line).arg(error.column);
    const qint64 n = Text::leadingInt(Text::field(place, QStringLiteral(":"), 2));
    const QStringList lines = Text::toCR(text).split(QLatin1Char('\r'));
    const qint64 column = error.column;
    const QStringList message = {
        QStringLiteral("Error XMLDictionary.LoadXML XMLException"),
        QString(),
        place + quoteAround(lineOf(lines, n), column),
        QStringLiteral("after ") + quoteAround(lineOf(lines, n - 1), column),
        QStringLiteral("before ") + quoteAround(lineOf(lines, n + 1), column),
        QStringLiteral("node ") + quoteAround(error.node, 0),
        QStringLiteral("token ") + error.token,
        QStringLiteral("error ") + QString::number(error.code) + QLatin1Char(':') + error.message,
        QStringLiteral("Please send file to developer (") + SupportAddress() + QLatin1Char(')'),
    };
    const QString shown = message.join(QLatin1Char('\r'));
    Interaction::current().message(shown);
}

QString SupportAddress()
{
    return supportAddress();
}

void SetSupportAddress(const QString &address)
{
    supportAddress() = address;
}

} // namespace XMLDictionary
