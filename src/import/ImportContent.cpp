/*
 * Pairs a text with its encoded bytes, or passes raw bytes on with empty text.
 */
#include "import/ImportContent.h"

ImportContent ImportContent::fromText(const QString &text, const TextEncoding &encoding)
{
    return {encoding.encode(text), text, encoding};
}

ImportContent ImportContent::fromBytes(const QByteArray &bytes)
{
    return {bytes, QString(), TextEncoding()};
}
