/*
 * Reads the leading number through Text and accepts it only above 0.
 */
#include "dialogs/NumberInput.h"

#include "platform/Text.h"

namespace NumberInput {

double value(const QString &text)
{
    return Text::leadingNumber(text);
}

bool acceptable(const QString &text)
{
    return value(text) > 0;
}

} // namespace NumberInput
