#include "platform/SignalProgress.h"

void SignalProgress::report(int value, int maximum, const QString &text)
{
    emit reported(value, maximum, text);
}
