/*
 * Fills a key-to-text dictionary for one language by three routes: a parsed XML document, a single
 * streaming pass over plain text, or arrays built into the program. Each route gathers a record's
 * key, its text in the language and its English text, then hands them to addRecord, which alone
 * settles the fallback. The streaming route collects into a separate table and copies it over only
 * on success, whereas a document that failed to parse is reported when it is loaded.
 */
#include "support/LocalizationDictClass.h"

#include "platform/Text.h"
#include "support/CompiledLanguageTable.h"
#include "support/PlainLanguageFile.h"
#include "support/XMLDictionary.h"

namespace {

// The text of the element's first text child, unchanged; "" when it has none.
QString fieldValue(const XmlNode &element)
{
    for (int i = 0; i < element.childCount(); ++i) {
        const XmlNode child = element.child(i);
        if (child.isText())
            return child.text();
    }
    return {};
}

bool named(const XmlNode &node, const QString &name)
{
    return node.isElement() && Text::equalsIgnoreCase(node.name(), name);
}

// Where a record's field goes.
enum class Field { Key, English, Language, Other };

Field fieldOf(QStringView name, const QString &language)
{
    using PlainLanguageFile::sameName;
    // The order sets precedence: with "english" as the chosen language, its field comes out as
    // English and not as Language, which is why LoadPlain handles that case apart.
    if (sameName(name, u"key"))
        return Field::Key;
    if (sameName(name, u"english"))
        return Field::English;
    return sameName(name, language) ? Field::Language : Field::Other;
}

} // namespace

void LocalizationDictClass::addRecord(const QString &key, const QString &languageText, const QString &englishText)
{
    if (key.isEmpty())
        return;
    // An empty text counts as missing, so a record with a key but no usable text maps the key to
    // itself.
    setValue(key, !languageText.isEmpty() ? languageText
                  : !englishText.isEmpty() ? englishText
                                           : key);
}

bool LocalizationDictClass::LoadPlain(const QString &xml, const QString &language)
{
    const bool chosenIsEnglish = Text::equalsIgnoreCase(language, QStringLiteral("english"));
    // Records reach the visitor before the rest of the text is checked, so they are held here; a
    // later refusal then leaves this dictionary untouched.
    LocalizationDictClass table;
    QString key, languageText, englishText;
    const PlainLanguageFile::Visitor visitor{
        [&] {
            // These strings outlive a record, so without clearing, a record lacking a field would
            // take over the text of the one before.
            key.clear();
            languageText.clear();
            englishText.clear();
        },
        [&](QStringView name, const QString &text) {
            switch (fieldOf(name, language)) {
            case Field::Key:
                key = text;
                break;
            case Field::English:
                englishText = text;
                if (chosenIsEnglish)
                    languageText = text;
                break;
            case Field::Language:
                languageText = text;
                break;
            case Field::Other:
                break;
            }
        },
        [&] { table.addRecord(key, languageText, englishText); },
    };
    if (!PlainLanguageFile::read(XMLDictionary::XMLCharacterFilter(xml), visitor))
        return false;
    for (int i = 0; i < table.count(); ++i)
        setValue(table.key(i), table.valueAt(i));
    return true;
}

void LocalizationDictClass::LoadCompiled(const QString &language)
{
    namespace compiled = CompiledLanguageTable;
    // The texts stay in the program's data: nothing is copied.
    const auto text = [](const compiled::String &field) {
        // A missing text, stored as a null pointer with size 0, becomes an empty string, which
        // addRecord passes over for its next choice.
        return QString::fromRawData(reinterpret_cast<const QChar *>(field.characters), field.size);
    };
    // -1 stands for a language the table does not hold; its text is then passed as empty.
    int chosen = -1, english = -1;
    for (int i = 0; i < compiled::languageCount; ++i) {
        if (Text::equalsIgnoreCase(text(compiled::languages[i]), language))
            chosen = i;
        if (Text::equalsIgnoreCase(text(compiled::languages[i]), QStringLiteral("english")))
            english = i;
    }
    // The fields lie in one flat array, each record being its key followed by one text per
    // language. With 3 languages the stride is 4, so record 2 starts at index 8 and its language 1
    // is at index 10.
    const int stride = compiled::languageCount + 1;
    for (int r = 0; r < compiled::recordCount; ++r) {
        const compiled::String *record = compiled::fields + r * stride;
        addRecord(text(record[0]), chosen >= 0 ? text(record[1 + chosen]) : QString(),
                  english >= 0 ? text(record[1 + english]) : QString());
    }
}

void LocalizationDictClass::Load(const QString &xml, const QString &language)
{
    Load(Parse(xml), language);
}

LocalizationDictClass::Parsed LocalizationDictClass::Parse(const QString &xml)
{
    Parsed file;
    // The filtered text is kept because the error from parsing refers to it, not to the text
    // passed in.
    file.cleaned = XMLDictionary::XMLCharacterFilter(xml);
    file.document = Xml::parse(file.cleaned, &file.error);
    return file;
}

void LocalizationDictClass::Load(const Parsed &file, const QString &language)
{
    if (file.document.isNull()) {
        XMLDictionary::ReportParseError(file.error, file.cleaned);
        return;
    }
    const XmlNode root = file.document.firstChildElement();
    if (!named(root, QStringLiteral("lang")))
        return;

    const QString english = QStringLiteral("english");
    const bool chosenIsEnglish = Text::equalsIgnoreCase(language, english);
    for (int r = 0; r < root.childCount(); ++r) {
        const XmlNode record = root.child(r);
        if (!named(record, QStringLiteral("record")))
            continue;
        // Declared per record, so nothing carries over; when a field name repeats within a record,
        // the last one wins.
        QString key, languageText, englishText;
        for (int f = 0; f < record.childCount(); ++f) {
            const XmlNode field = record.child(f);
            if (named(field, QStringLiteral("key"))) {
                key = fieldValue(field);
            } else if (named(field, english)) {
                englishText = fieldValue(field);
                if (chosenIsEnglish)
                    languageText = englishText;
            } else if (named(field, language)) {
                languageText = fieldValue(field);
            }
        }
        addRecord(key, languageText, englishText);
    }
}
