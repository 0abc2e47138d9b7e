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

} // namespace ConverterText
