#include "import/ImportReading.h"

#include "platform/XmlEncoding.h"

#include <algorithm>

namespace ImportReading {

Start startOf(QByteArrayView head, const TextEncoding &chosen, bool rawBytes)
{
    if (rawBytes)
        return {};
    if (head.startsWith("\xFE\xFF"))
        return {.skip = 2, .encoding = TextEncoding::named(QStringLiteral("UTF-16")), .markFound = true};
    if (head.startsWith("\xFF\xFE"))
        return {.skip = 2, .swapped = true, .encoding = TextEncoding::named(QStringLiteral("UTF-16")), .markFound = true};
    if (head.startsWith("\xEF\xBB\xBF"))
        return {.skip = 3, .encoding = TextEncoding::utf8(), .markFound = true};
    if ((chosen == TextEncoding::utf8() || chosen.isUtf16()) && isRtf(head.first(std::min(head.size(), startBytes)).toByteArray()))
        return {.rtf = true};
    return {.encoding = chosen};
}

Start xmlStartOf(QByteArrayView head, const TextEncoding &chosen)
{
    // No encoding chosen for the marks: an XML file is never RTF.
    if (const Start marked = startOf(head, TextEncoding(), false); marked.markFound)
        return marked;
    const XmlEncoding::Form form = XmlEncoding::formOf(head);
    if (form != XmlEncoding::Form::Bytes) {
        return {.swapped = form == XmlEncoding::Form::Utf16LE, .encoding = TextEncoding::named(QStringLiteral("UTF-16")),
                .declared = true};
    }
    Start start{.encoding = chosen};
    const QString name = XmlEncoding::declaredName(head);
    if (name.isEmpty())
        return start;
    const TextEncoding declared = XmlEncoding::declared(name);
    if (declared.isNull())
        start.unreadable = name;
    else if (XmlEncoding::writesDeclarationAsAscii(declared))
        start = {.encoding = declared, .declared = true};
    return start;
}

Read ReadUnicode(const QByteArray &file, const TextEncoding &chosen, bool rawBytes)
{
    return ReadUnicode(file, startOf(file, chosen, rawBytes));
}

Read ReadUnicode(const QByteArray &file, const Start &start)
{
    const QByteArray rest = file.mid(start.skip);
    return {start.swapped ? SwapShort(rest) : rest, start.encoding, start.rtf, start.markFound};
}

QByteArray SwapShort(const QByteArray &bytes)
{
    QByteArray swapped(bytes.size(), '\0');
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        swapped[i] = bytes[i + 1];
        swapped[i + 1] = bytes[i];
    }
    return swapped;
}

QString binaryfilter(const QByteArray &bytes)
{
    QString view;
    view.reserve(bytes.size() + bytes.size() / 64 + 1);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        view += (b < 32 || b > 126) ? QLatin1Char('.') : QLatin1Char(char(b));
        if (i % 64 == 63 || i + 1 == bytes.size())
            view += QLatin1Char('\r');
    }
    return view;
}

qsizetype rtfStart(const QByteArray &bytes, qsizetype latest)
{
    static const QByteArray start = QByteArrayLiteral("{\\rtf");
    const qsizetype at = bytes.first(std::min(bytes.size(), latest + start.size())).toLower().indexOf(start);
    return at >= 0 && at <= latest ? at : -1;
}

bool isRtf(const QByteArray &bytes)
{
    return rtfStart(bytes) == 0;
}

} // namespace ImportReading
