/*
 * Starts a setting with value and bak both at the default, and copies settings field by field.
 */
#include "style/avxNumber.h"

avxNumber::avxNumber(const QString &label, qint32 minimum, qint32 maximum, qint32 defaultValue)
    : value(defaultValue), minimum(minimum), maximum(maximum), defaultValue(defaultValue),
      bak(defaultValue), label(label)
{
}

// The label and old are overwritten too.
void avxNumber::clone(const avxNumber &source)
{
    value = source.value;
    minimum = source.minimum;
    maximum = source.maximum;
    defaultValue = source.defaultValue;
    bak = source.bak;
    label = source.label;
    old = source.old;
}
