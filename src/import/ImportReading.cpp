#include "import/ImportReading.h"

#include <algorithm>

namespace ImportReading {

Read ReadUnicode(const QByteArray &file, const TextEncoding &chosen, bool rawBytes)
{
    if (rawBytes)
        return {file, TextEncoding(), false, false};
    if (file.startsWith("\xFE\xFF"))
        return {file.mid(2), TextEncoding::named(QStringLiteral("UTF-16")), false, true};
    if (file.startsWith("\xFF\xFE"))
        return {SwapShort(file.mid(2)), TextEncoding::named(QStringLiteral("UTF-16")), false, true};
    if (file.startsWith("\xEF\xBB\xBF"))
        return {file.mid(3), TextEncoding::utf8(), false, true};
    if ((chosen == TextEncoding::utf8() || chosen.isUtf16()) && isRtf(file))
        return {file, TextEncoding(), true, false};
    return {file, chosen, false, false};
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
