/*
 * Streams a language file through QXmlStreamReader and passes its records and fields to the
 * visitor, accepting one strict shape. A depth counter tells the levels apart: 1 is the root, 2 a
 * record, 3 a field. A breach of the shape ends the reading through the refuse helper, which fills
 * the optional stop and returns false.
 */
#include "support/PlainLanguageFile.h"

#include <QXmlStreamReader>

namespace PlainLanguageFile {

bool sameName(QStringView name, QStringView other)
{
    return name.compare(other, Qt::CaseInsensitive) == 0;
}

bool read(const QString &xml, const Visitor &visitor, Stop *stop)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    const auto refuse = [&](const char *reason) {
        // The reader's own error takes precedence over the given reason, which is why the call
        // after the loop can pass an empty one.
        if (stop)
            *stop = {reader.lineNumber(), reader.hasError() ? reader.errorString() : QString::fromLatin1(reason)};
        return false;
    };
    QString name, text;
    int depth = 0;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (!reader.attributes().isEmpty())
                return refuse("an element has attributes");
            if (depth > 3)
                return refuse("a field holds an element");
            if (depth == 1) {
                if (rootSeen || !sameName(reader.name(), u"lang"))
                    return refuse("the root element is not one \"lang\"");
                rootSeen = true;
            } else if (depth == 2) {
                if (!sameName(reader.name(), u"record"))
                    return refuse("an element of \"lang\" is not a \"record\"");
                visitor.recordStarts();
            } else {
                name = reader.name().toString();
                text = QString();
            }
            break;
        case QXmlStreamReader::EndElement:
            // The depth still counts the element being closed, so it is lowered only after the
            // callbacks.
            if (depth == 3)
                visitor.field(name, text);
            else if (depth == 2)
                visitor.recordEnds();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                return refuse("a field holds a CDATA section");
            // Appended, not assigned, so text that arrives in several tokens still reaches the
            // visitor whole. Between fields only whitespace, such as indentation, is accepted.
            if (depth == 3)
                text += reader.text();
            else if (depth == 2 && !reader.isWhitespace())
                return refuse("a record holds text outside its fields");
            break;
        case QXmlStreamReader::Comment:
            if (depth != 1)
                return refuse("a comment stands inside a record");
            break;
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::DTD:
            break;
        // Malformed XML also lands here, as an Invalid token.
        default:
            return refuse("the file holds something other than records of fields");
        }
    }
    if (reader.hasError())
        return refuse("");
    return rootSeen || refuse("the file holds no \"lang\" element");
}

} // namespace PlainLanguageFile
