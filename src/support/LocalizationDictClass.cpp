#include "support/LocalizationDictClass.h"

#include "platform/Text.h"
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

} // namespace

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
        if (key.isEmpty())
            continue;
        setValue(key, !languageText.isEmpty() ? languageText
                      : !englishText.isEmpty() ? englishText
                                               : key);
    }
}
