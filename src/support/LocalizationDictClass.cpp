#include "support/LocalizationDictClass.h"

#include "platform/Text.h"
#include "support/XMLDictionary.h"

#include <QXmlStreamReader>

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

// Names compared as Text::equalsIgnoreCase compares them, without a copy.
bool sameName(QStringView name, QStringView other)
{
    return name.compare(other, Qt::CaseInsensitive) == 0;
}

Field fieldOf(QStringView name, const QString &language)
{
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
    setValue(key, !languageText.isEmpty() ? languageText
                  : !englishText.isEmpty() ? englishText
                                           : key);
}

bool LocalizationDictClass::LoadPlain(const QString &xml, const QString &language)
{
    const bool chosenIsEnglish = Text::equalsIgnoreCase(language, QStringLiteral("english"));
    QXmlStreamReader reader(XMLDictionary::XMLCharacterFilter(xml));
    reader.setNamespaceProcessing(false);
    LocalizationDictClass table;
    QString key, languageText, englishText, text;
    Field field = Field::Other;
    int depth = 0;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (!reader.attributes().isEmpty() || depth > 3)
                return false;
            if (depth == 1) {
                if (rootSeen || !sameName(reader.name(), u"lang"))
                    return false;
                rootSeen = true;
            } else if (depth == 2) {
                if (!sameName(reader.name(), u"record"))
                    return false;
                key.clear();
                languageText.clear();
                englishText.clear();
            } else {
                field = fieldOf(reader.name(), language);
                text = QString();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 3) {
                if (field == Field::Key) {
                    key = text;
                } else if (field == Field::English) {
                    englishText = text;
                    if (chosenIsEnglish)
                        languageText = text;
                } else if (field == Field::Language) {
                    languageText = text;
                }
            } else if (depth == 2) {
                table.addRecord(key, languageText, englishText);
            }
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                return false;
            if (depth == 3)
                text += reader.text();
            else if (depth == 2 && !reader.isWhitespace())
                return false;
            break;
        case QXmlStreamReader::Comment:
            if (depth != 1)
                return false;
            break;
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::DTD:
            break;
        default:
            return false;
        }
    }
    if (reader.hasError() || !rootSeen)
        return false;
    for (int i = 0; i < table.count(); ++i)
        setValue(table.key(i), table.valueAt(i));
    return true;
}

void LocalizationDictClass::Load(const QString &xml, const QString &language)
{
    Load(Parse(xml), language);
}

LocalizationDictClass::Parsed LocalizationDictClass::Parse(const QString &xml)
{
    Parsed file;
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
