#include "support/XMLDictionary.h"

#include "platform/Color.h"
#include "platform/Date.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Interaction.h"
#include "platform/Text.h"
#include "support/DictionaryFileText.h"
#include "support/DictionaryTreeReader.h"
#include "support/Hexformat.h"

#include <QLocale>
#include <QSet>

#include <functional>
#include <optional>

namespace XMLDictionary {

namespace {

const QString kLineFeed = QStringLiteral("\n");
// Pieces of base64 text stand on lines of this many characters.
constexpr int kBase64LineWidth = 45;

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

// The text a leaf's element holds; none for a value written otherwise.
std::optional<QString> leafText(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Int32: return QString::number(value.toInt32());
    case Value::Kind::Double: return realText(value.toDouble());
    case Value::Kind::Date: return value.toDate().sqlDateTime();
    case Value::Kind::String: return value.toString();
    case Value::Kind::Color: return QLatin1Char('#') + Hexformat::hex(qint32(value.toColor().value));
    default: return std::nullopt;
    }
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
        if (const std::optional<QString> text = leafText(value))
            appendText(valueElement, *text);
        switch (value.kind()) {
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

// Characters handed to the reader at a time: the text is never held whole
// a second time.
constexpr qsizetype kPieceLength = 64 * 1024;

// Feeds the text to the tree in pieces; whether it was read.
bool feedText(DictionaryTreeReader &tree, QStringView text)
{
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = std::min(at + kPieceLength, text.size());
        if (end < text.size() && text[end].isLowSurrogate())
            ++end;
        if (!tree.feed(text.sliced(at, end - at).toString()))
            return false;
        at = end;
    }
    return tree.finish();
}

// The outcome of a tree read that failed, with the reader's error, or the
// place of a tag the reader was never given. The message, when asked for,
// quotes the cleaned text, which `text` gives; only then is it made.
LoadFailure malformed(const XmlParseError &error, bool crowded, const std::function<QString()> &text, bool report)
{
    LoadFailure failure;
    failure.kind = LoadFailure::Kind::Malformed;
    failure.error = error;
    QString cleaned;
    if (crowded || report)
        cleaned = text();
    if (crowded)
        Xml::crowded(cleaned, InputLimits::maxDictionaryAttributes, &failure.error);
    if (report)
        ReportParseError(failure.error, cleaned);
    return failure;
}

LoadFailure loadFile(Dictionary &dictionary, const FileRef &file, qint64 maxBytes, bool report,
                     DictionaryFileText::Unfit unfit = DictionaryFileText::Unfit::Dropped,
                     Dictionary *unknownValues = nullptr, Dictionary *replacedValues = nullptr,
                     LooseEntries *loose = nullptr)
{
    DictionaryFileText text(unfit);
    std::optional<DictionaryTreeReader> tree(std::in_place);
    tree->keepReplacedValues(replacedValues != nullptr);
    bool refused = false;
    const Files::ReadResult read = Files::readPieces(file, maxBytes, [&](QByteArrayView bytes) {
        const QString piece = text.take(bytes);
        refused = text.state() == DictionaryFileText::State::NoDeclaration || !tree->feed(piece);
        return !refused;
    });
    LoadFailure failure;
    if (!read.ok()) {
        failure.kind = LoadFailure::Kind::File;
        failure.file = read.problem;
        failure.reason = read.error;
        return failure;
    }
    if (!refused) {
        const QString rest = text.rest();
        refused = text.state() == DictionaryFileText::State::NoDeclaration || !tree->feed(rest) || !tree->finish();
    }
    if (text.state() == DictionaryFileText::State::NoDeclaration) {
        failure.kind = LoadFailure::Kind::NoDeclaration;
        return failure;
    }
    if (refused) {
        const XmlParseError error = tree->error();
        const bool crowded = tree->crowded();
        // What was read is let go before the text is read again, whole, for the message.
        tree.reset();
        return malformed(error, crowded, [&file, maxBytes] {
            DictionaryFileText whole;
            const QString head = whole.take(Files::read(file, maxBytes).bytes);
            return head + whole.rest();
        }, report);
    }
    dictionary.takeContents(tree->result());
    if (unknownValues)
        *unknownValues = tree->unknownValues();
    if (replacedValues)
        *replacedValues = tree->replacedValues();
    if (loose)
        *loose = tree->looseEntries();
    return {};
}

// Line n (from 1) of the text, its lines ended by CR LF, LF or CR; "" out of range.
QString lineOf(QStringView text, qint64 n)
{
    if (n < 1)
        return {};
    qsizetype start = 0;
    for (qint64 line = 1;; ++line) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (line == n)
            return text.sliced(start, end - start).toString();
        if (end == text.size())
            return {};
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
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

QString ValueMarkup(const Value &value)
{
    const ValueElement kind = elementFor(value);
    if (const std::optional<QString> text = leafText(value)) {
        XmlNode element = XmlNode::createElement(kind.name);
        appendText(element, *text);
        return element.markup();
    }
    if (kind.closing)
        return ElidedElement(kind.name);
    return QLatin1Char('<') + kind.name + QStringLiteral("/>");
}

QString ValueMarkup(const Value &value, const QString &written)
{
    XmlNode element = XmlNode::createElement(elementFor(value).name);
    appendText(element, written);
    return element.markup();
}

QString ElidedElement(const QString &name)
{
    return QLatin1Char('<') + name + QStringLiteral(">\u2026</") + name + QLatin1Char('>');
}

bool LoadXML(Dictionary &dictionary, const QString &text)
{
    const int at =
        Text::indexOfIgnoreCase(Text::left(text, DictionaryFileText::declarationReach + 4), QStringLiteral("<?xml"));
    if (at == 0 || at > DictionaryFileText::declarationReach)
        return false;
    // Blanks, blank lines or a byte-order mark may stand before the
    // declaration, where the parser takes nothing: they are dropped.
    const QString cleaned = XMLCharacterFilter(Text::mid(text, at));
    DictionaryTreeReader tree;
    if (!feedText(tree, cleaned)) {
        malformed(tree.error(), tree.crowded(), [&cleaned] { return cleaned; }, true);
        return false;
    }
    dictionary.takeContents(tree.result());
    return true;
}

bool LoadXML(Dictionary &dictionary, const FileRef &file)
{
    return !loadFile(dictionary, file, InputLimits::maxInputBytes, true).failed();
}

LoadFailure ReadXML(Dictionary &dictionary, const FileRef &file, qint64 maxBytes, DictionaryFileText::Unfit unfit,
                    Dictionary *unknownValues, Dictionary *replacedValues, LooseEntries *loose)
{
    return loadFile(dictionary, file, maxBytes, false, unfit, unknownValues, replacedValues, loose);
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
    const qint64 column = error.column;
    const QStringList message = {
        QStringLiteral("Error XMLDictionary.LoadXML XMLException"),
        QString(),
        place + quoteAround(lineOf(text, n), column),
        QStringLiteral("after ") + quoteAround(lineOf(text, n - 1), column),
        QStringLiteral("before ") + quoteAround(lineOf(text, n + 1), column),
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
