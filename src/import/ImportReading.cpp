#include "import/ImportReading.h"

#include "platform/XmlEncoding.h"

#include <algorithm>

namespace ImportReading {

Start startOf(QByteArrayView head, const TextEncoding &chosen, bool rawBytes)
{
    if (rawBytes)
        return {};
    if (head.startsWith("\xFE\xFF"))
        return {2, false, TextEncoding::named(QStringLiteral("UTF-16")), false, true};
    if (head.startsWith("\xFF\xFE"))
        return {2, true, TextEncoding::named(QStringLiteral("UTF-16")), false, true};
    if (head.startsWith("\xEF\xBB\xBF"))
        return {3, false, TextEncoding::utf8(), false, true};
    if ((chosen == TextEncoding::utf8() || chosen.isUtf16()) && isRtf(head.first(std::min(head.size(), startBytes)).toByteArray()))
        return {0, false, TextEncoding(), true, false};
    return {0, false, chosen, false, false};
}

Start xmlStartOf(QByteArrayView head, const TextEncoding &chosen)
{
    // No encoding chosen for the marks: an XML file is never RTF.
    if (const Start marked = startOf(head, TextEncoding(), false); marked.markFound)
        return marked;
    const XmlEncoding::Form form = XmlEncoding::formOf(head);
    if (form != XmlEncoding::Form::Bytes) {
        Start start{0, form == XmlEncoding::Form::Utf16LE, TextEncoding::named(QStringLiteral("UTF-16"))};
        start.declared = true;
        return start;
    }
    Start start{0, false, chosen};
    const QString name = XmlEncoding::declaredName(head);
    if (name.isEmpty())
        return start;
    const TextEncoding declared = XmlEncoding::declared(name);
    if (declared.isNull())
        start.unreadable = name;
    else if (XmlEncoding::writesDeclarationAsAscii(declared))
        start = {0, false, declared, false, false, true};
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
