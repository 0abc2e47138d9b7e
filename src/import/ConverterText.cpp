#include "import/ConverterText.h"

#include "platform/Text.h"
#include "titles/TitleListText.h"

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
    return TitleListText::filterKeepingLines(text, [](const QString &lines) {
        // The control characters are U+0000 to U+001F and U+007F to U+009F;
        // a range check is much cheaper than the character's category.
        const auto dropped = [](QChar c) {
            const char16_t u = c.unicode();
            return (u < 0x20 || (u >= 0x7F && u <= 0x9F)) && u != u'\t' && u != u'\r' && u != u'\n';
        };
        if (std::none_of(lines.begin(), lines.end(), dropped))
            return lines;
        QString kept;
        kept.reserve(lines.size());
        for (const QChar c : lines) {
            if (!dropped(c))
                kept += c;
        }
        return kept;
    });
}

} // namespace ConverterText
