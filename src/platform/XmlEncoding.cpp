#include "platform/XmlEncoding.h"

#include <QRegularExpression>

#include <algorithm>

#include <iconv.h>

namespace XmlEncoding {

Form formOf(QByteArrayView head)
{
    if (head.startsWith(QByteArrayView("<\0?\0", 4)))
        return Form::Utf16LE;
    if (head.startsWith(QByteArrayView("\0<\0?", 4)))
        return Form::Utf16BE;
    return Form::Bytes;
}

QString declaredName(QByteArrayView head)
{
    // Where the readers look for the declaration, and room for it.
    constexpr qsizetype reach = 80;
    constexpr qsizetype longest = 1024;
    const QByteArray start = head.first(std::min(head.size(), longest)).toByteArray();
    const qsizetype at = start.first(std::min(start.size(), reach + 5)).toLower().indexOf("<?xml");
    if (at < 0 || at >= reach)
        return {};
    const qsizetype end = start.indexOf("?>", at);
    if (end < 0)
        return {};
    // Its pseudo-attributes are ASCII: a name, "=" and a quoted value.
    static const QRegularExpression encoding(QStringLiteral(R"(\sencoding\s*=\s*(["'])([A-Za-z][A-Za-z0-9._-]*)\1)"));
    const QRegularExpressionMatch match =
        encoding.match(QString::fromLatin1(start.sliced(at + 5, end - at - 5)));
    return match.hasMatch() ? match.captured(2) : QString();
}

TextEncoding declared(const QString &name)
{
    TextEncoding encoding = TextEncoding::namedLoosely(name);
    if (encoding.isNull()) {
        const QByteArray iconvName = name.toLatin1();
        const iconv_t probe = iconv_open("UTF-8", iconvName.constData());
        if (probe == iconv_t(-1))
            return {};
        iconv_close(probe);
        encoding = TextEncoding::registerEncoding(name, iconvName);
    }
    return encoding.isAvailable() ? encoding : TextEncoding();
}

bool writesDeclarationAsAscii(const TextEncoding &encoding)
{
    static const QString sample = QStringLiteral("<?xml version=\"1.0\" encoding=\"\"?>");
    return encoding.encode(sample) == sample.toLatin1();
}

} // namespace XmlEncoding
