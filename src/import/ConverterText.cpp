#include "import/ConverterText.h"

#include "platform/Text.h"

#include <algorithm>

namespace ConverterText {

QStringList lines(const QString &text)
{
    return Text::fields(text, QStringLiteral("\r"));
}

QStringList blocks(const QString &text)
{
    return Text::fields(text, QStringLiteral("\r\r"));
}

bool startsWithDigit(const QString &text)
{
    return !text.isEmpty() && text[0] >= u'0' && text[0] <= u'9';
}

QString withoutControls(const QString &text)
{
    const auto dropped = [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\t' && c != u'\r' && c != u'\n';
    };
    if (std::none_of(text.begin(), text.end(), dropped))
        return text;
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!dropped(c))
            kept += c;
    }
    return kept;
}

} // namespace ConverterText
