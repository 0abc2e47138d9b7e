#include "platform/XmlEncoding.h"

#include <QRegularExpression>

#include <algorithm>

namespace XmlEncoding {

Form formOf(QByteArrayView head)
{
    if (head.startsWith(QByteArrayView("<\0?\0", 4)))
        return Form::Utf16LE;
    if (head.startsWith(QByteArrayView("\0<\0?", 4)))
        return Form::Utf16BE;
    return Form::Bytes;
}

std::optional<QString> declaredValue(QByteArrayView head)
{
    // Where the readers look for the declaration, and room for it.
    constexpr qsizetype reach = 80;
    constexpr qsizetype longest = 1024;
    const QByteArray start = head.first(std::min(head.size(), longest)).toByteArray();
    const qsizetype at = start.first(std::min(start.size(), reach + 5)).toLower().indexOf("<?xml");
    if (at < 0 || at >= reach)
        return std::nullopt;
    const qsizetype end = start.indexOf("?>", at);
    if (end < 0)
        return std::nullopt;
    // Its pseudo-attributes are a name, "=" and a quoted value.
    static const QRegularExpression encoding(QStringLiteral(R"(\sencoding\s*=\s*(["'])(.*?)\1)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match =
        encoding.match(QString::fromLatin1(start.sliced(at + 5, end - at - 5)));
    return match.hasMatch() ? std::optional<QString>(match.captured(2)) : std::nullopt;
}

bool isEncodingName(QStringView name)
{
    const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    return !name.isEmpty() && letter(name.front()) && std::all_of(name.begin(), name.end(), [&letter](QChar c) {
        return letter(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' || c == u'-';
    });
}

QString declaredName(QByteArrayView head)
{
    const std::optional<QString> value = declaredValue(head);
    return value && isEncodingName(*value) ? *value : QString();
}

TextEncoding declared(const QString &name)
{
    // A registered name is read as itself in any spelling. One that the
    // registry reads as the nearest encoding it has, and one it lacks, are
    // read as the system's converter of that name reads them, as libxml2
    // reads a declaration: never as another encoding than the one named.
    const QString spelled = TextEncoding::spelledLoosely(name);
    if (!spelled.isEmpty() && !TextEncoding::namesNearest(spelled)) {
        const TextEncoding registered = TextEncoding::named(spelled);
        return registered.isAvailable() ? registered : TextEncoding();
    }
    const TextEncoding system = TextEncoding::ofSystem(name);
    const TextEncoding read = system.isNull() && !spelled.isEmpty() ? TextEncoding::ofSystem(spelled) : system;
    return read.isAvailable() ? read : TextEncoding();
}

bool writesDeclarationAsAscii(const TextEncoding &encoding)
{
    static const QString sample = QStringLiteral("<?xml version=\"1.0\" encoding=\"\"?>");
    return encoding.encode(sample) == sample.toLatin1();
}

} // namespace XmlEncoding
