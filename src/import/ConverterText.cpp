#include "import/ConverterText.h"

#include "platform/Text.h"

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

} // namespace ConverterText
