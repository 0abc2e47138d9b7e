#include "support/DictionaryTreeReader.h"

#include "platform/Color.h"
#include "platform/Date.h"
#include "platform/FileRef.h"
#include "platform/InputLimits.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/XmlWriter.h"
#include "support/XMLDictionary.h"

#include <QLocale>

#include <utility>

namespace {

// A storage is a dictionary or a collection: a dictionary takes the value
// under its key (none without one), a collection at its end.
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

// The value elements that hold their value as text, by name.
enum class Leaf { Null, Integer, Real, Date, String, Data, File, True, False, Color };
constexpr std::pair<const char *, Leaf> kLeaves[] = {
    {"null", Leaf::Null}, {"integer", Leaf::Integer}, {"real", Leaf::Real},   {"date", Leaf::Date},
    {"string", Leaf::String}, {"data", Leaf::Data}, {"file", Leaf::File}, {"true", Leaf::True},
    {"false", Leaf::False}, {"color", Leaf::Color},
};

// The leaf an element's name names, ignoring case; none for any other name
// ("dict" and "array" are read as storages).
std::optional<Leaf> leafNamed(const QString &name)
{
    for (const auto &[text, leaf] : kLeaves)
        if (Text::equalsIgnoreCase(name, QLatin1String(text)))
            return leaf;
    return std::nullopt;
}

// The value a leaf element gives from its contents.
Value leafValue(Leaf leaf, const QString &contents)
{
    switch (leaf) {
    case Leaf::Null: return {};
    case Leaf::Integer: return Numbers::toInt32(Text::leadingNumber(contents));
    case Leaf::Real: return leadingReal(contents);
    case Leaf::Date: {
        Date date;
        return Date::parseSqlDateTime(contents, date) ? Value(date) : Value();
    }
    case Leaf::String: return contents;
    case Leaf::Data: return bytesFromBase64(contents);
    case Leaf::File: {
        const FileRef file = FileRef::fromPersistentForm(bytesFromBase64(contents));
        return file.isNull() ? Value() : Value(file);
    }
    case Leaf::True: return true;
    case Leaf::False: return false;
    case Leaf::Color: return colorFromText(contents);
    }
    return {};
}

} // namespace

// The text of an element being read as a key or a leaf value: its own text,
// that of its CDATA sections included, and the markup of the elements nested
// in it as it would be written. Comments and processing instructions are no
// part of it, wherever they stand.
class DictionaryTreeReader::Contents {
public:
    // The contents of a key (no leaf) or of a leaf value element.
    explicit Contents(std::optional<Leaf> leaf = std::nullopt) : leaf_(leaf) {}

    std::optional<Leaf> leaf() const { return leaf_; }
    bool atTop() const { return depth_ == 0; }
    // Whether an element stood inside it.
    bool holdsElements() const { return holdsElements_; }
    QString take() { return std::move(text_); }

    void start(const QXmlStreamReader &reader)
    {
        ++depth_;
        holdsElements_ = true;
        inner_.startElement(reader.qualifiedName().toString());
        for (const QXmlStreamAttribute &a : reader.attributes())
            inner_.writeAttribute(a.qualifiedName().toString(), a.value().toString());
    }
    void end()
    {
        inner_.endElement();
        if (--depth_ == 0)
            flush();
    }
    void characters(const QXmlStreamReader &reader)
    {
        // A CDATA section of its own is text, as XML reads it.
        if (atTop())
            text_ += reader.text();
        else if (reader.isCDATA())
            inner_.writeCData(reader.text().toString());
        else
            inner_.writeText(reader.text().toString());
    }

private:
    void flush()
    {
        text_ += inner_.output();
        inner_ = XmlWriter();
    }

    std::optional<Leaf> leaf_;
    QString text_;
    XmlWriter inner_;
    int depth_ = 0;
    bool holdsElements_ = false;
};


DictionaryTreeReader::DictionaryTreeReader()
{
    // Prefixes and xmlns attributes are kept as written; text handed over as
    // text is read as such, whatever the declaration says.
    reader_.setNamespaceProcessing(false);
}

DictionaryTreeReader::~DictionaryTreeReader() = default;

bool DictionaryTreeReader::feed(const QString &piece)
{
    if (refused())
        return false;
    // No markup goes to the reader before the scan has seen it end: a tag
    // with many attributes is refused before the reader sees it. A markup
    // that has not ended is scanned again only once its text has doubled, so
    // the scans stay linear in the text.
    pending_ += piece;
    if (pending_.size() < 2 * unended_)
        return true;
    qsizetype complete = 0;
    if (Xml::crowded(pending_, InputLimits::maxDictionaryAttributes, nullptr, &complete)) {
        crowded_ = true;
        return false;
    }
    reader_.addData(pending_.left(complete));
    pending_.remove(0, complete);
    unended_ = pending_.size();
    readTokens();
    return !refused();
}

bool DictionaryTreeReader::finish()
{
    if (refused())
        return false;
    if (Xml::crowded(pending_, InputLimits::maxDictionaryAttributes)) {
        crowded_ = true;
        return false;
    }
    reader_.addData(pending_);
    pending_.clear();
    atEnd_ = true;
    readTokens();
    return !refused();
}

void DictionaryTreeReader::readTokens()
{
    // Until the end, running out of text only waits for the next piece.
    const auto waiting = [this] {
        return reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError && !atEnd_;
    };
    while (!reader_.atEnd()) {
        const QXmlStreamReader::TokenType token = reader_.readNext();
        if (reader_.hasError())
            break;
        take(token);
    }
    if (reader_.hasError() && !waiting()) {
        failed_ = true;
        error_.line = reader_.lineNumber();
        error_.column = reader_.columnNumber();
        error_.code = int(reader_.error());
        error_.message = reader_.errorString();
        error_.node = open_.isEmpty() ? QString() : open_.last();
        error_.token = reader_.tokenString();
    }
}

void DictionaryTreeReader::take(QXmlStreamReader::TokenType token)
{
    switch (token) {
    case QXmlStreamReader::StartElement:
        start();
        break;
    case QXmlStreamReader::EndElement:
        end();
        break;
    case QXmlStreamReader::Characters:
        if (contents_)
            contents_->characters(reader_);
        break;
    case QXmlStreamReader::EntityReference:
        // The reader gives one only when it could not find the entity's
        // text (a file with an outside document type): dropped, it would
        // make the value another one.
        reader_.raiseError(QStringLiteral("Entity '%1' not declared.").arg(reader_.name()));
        break;
    case QXmlStreamReader::DTD:
        // XML has one document type, before the root element.
        if (rootRead_ || std::exchange(doctypeRead_, true))
            reader_.raiseError(QStringLiteral("A document type is declared after the root element or twice."));
        else
            refuseOutsideEntities();
        break;
    default:
        break;
    }
}

void DictionaryTreeReader::refuseOutsideEntities()
{
    // Such an entity's text is never loaded, so a reference to it would
    // read as nothing, as an undeclared one would.
    for (const QXmlStreamEntityDeclaration &entity : reader_.entityDeclarations()) {
        if (entity.notationName().isEmpty() && (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())) {
            reader_.raiseError(QStringLiteral("Entity '%1' is declared outside the file, which is never read.")
                                   .arg(entity.name()));
            return;
        }
    }
}

void DictionaryTreeReader::start()
{
    if (open_.size() >= InputLimits::maxNestingDepth) {
        reader_.raiseError(QStringLiteral("Elements are nested too deeply."));
        return;
    }
    const QString name = reader_.qualifiedName().toString();
    open_.append(name);
    if (contents_) {
        contents_->start(reader_);
        return;
    }
    if (skipped_ > 0) {
        ++skipped_;
        return;
    }
    if (storages_.isEmpty()) {
        if (!std::exchange(rootRead_, true))
            storages_.append({read_, {}});
        return;
    }
    Storage &level = storages_.last();
    const auto is = [&name](const char *kind) { return Text::equalsIgnoreCase(name, QLatin1String(kind)); };
    if (level.pendingKey.isNil() && is("key")) {
        contents_ = std::make_unique<Contents>();
    } else if (is("dict") || is("array")) {
        const Value nested = is("dict") ? Value(Dictionary()) : Value(Collection());
        if (atTopLevel() && level.pendingKey.isNil())
            unkeyed(XMLDictionary::ElidedElement(name));
        store(level, nested);
        storages_.append({nested, {}});
    } else if (const std::optional<Leaf> leaf = leafNamed(name)) {
        contents_ = std::make_unique<Contents>(leaf);
    } else {
        if (atTopLevel() && !level.pendingKey.isNil()) {
            const QString key = level.pendingKey.toString();
            replacing(key);
            unknownValues_.setValue(key, name);
            loose_.markedUpValues.remove(key);
            loose_.numberTexts.remove(key);
        } else if (atTopLevel()) {
            unkeyed(XMLDictionary::ElidedElement(name));
        }
        level.pendingKey = Value();
        skipped_ = 1;
    }
}

void DictionaryTreeReader::store(Storage &level, const Value &value)
{
    const Value key = std::exchange(level.pendingKey, Value());
    if (atTopLevel() && !key.isNil()) {
        const QString name = key.toString();
        replacing(name);
        unknownValues_.remove(name);
        loose_.numberTexts.remove(name);
    }
    StoreValue(key, value, level.storage);
}

void DictionaryTreeReader::replacing(const QString &key)
{
    if (!keepsReplaced_)
        return;
    // The value given last is an unknown element's where unknownValues_
    // names it, else the one read.
    QString markup;
    if (const Value element = unknownValues_.value(key); !element.isNil())
        markup = XMLDictionary::ElidedElement(element.toString());
    else if (const Value number = loose_.numberTexts.value(key); !number.isNil())
        markup = XMLDictionary::ValueMarkup(read_.value(key), number.toString());
    else if (read_.hasKey(key))
        markup = XMLDictionary::ValueMarkup(read_.value(key));
    else
        return;
    if (!replacedValues_.hasKey(key))
        replacedValues_.setValue(key, Collection());
    replacedValues_.value(key).toCollection().append(markup);
}

void DictionaryTreeReader::unkeyed(const QString &markup)
{
    if (loose_.unkeyedValues.size() < XMLDictionary::LooseEntries::mostKept)
        loose_.unkeyedValues.append(markup);
    ++loose_.unkeyedCount;
}

void DictionaryTreeReader::noteTopLevelLeaf(const Value &key, const Value &value, const std::optional<QString> &written)
{
    const auto markup = [&] { return written ? XMLDictionary::ValueMarkup(value, *written) : XMLDictionary::ValueMarkup(value); };
    if (key.isNil())
        unkeyed(markup());
    else if (contents_->holdsElements())
        loose_.markedUpValues.setValue(key.toString(), markup());
    else
        loose_.markedUpValues.remove(key.toString());
}

void DictionaryTreeReader::end()
{
    open_.removeLast();
    if (contents_ && !contents_->atTop()) {
        contents_->end();
    } else if (contents_) {
        Storage &level = storages_.last();
        QString text = contents_->take();
        text.squeeze();
        if (const std::optional<Leaf> leaf = contents_->leaf()) {
            const Value value = leafValue(*leaf, text);
            // A number's text, which the number read may not show.
            const std::optional<QString> written =
                *leaf == Leaf::Integer || *leaf == Leaf::Real ? std::optional(text.trimmed()) : std::nullopt;
            const Value key = level.pendingKey;
            if (atTopLevel())
                noteTopLevelLeaf(key, value, written);
            store(level, value);
            if (atTopLevel() && written && !key.isNil())
                loose_.numberTexts.setValue(key.toString(), *written);
        } else {
            level.pendingKey = text;
        }
        contents_.reset();
    } else if (skipped_ > 0) {
        --skipped_;
    } else if (!storages_.isEmpty()) {
        if (atTopLevel() && !storages_.last().pendingKey.isNil())
            loose_.keysWithoutValue.append(storages_.last().pendingKey.toString());
        storages_.removeLast();
    }
}
