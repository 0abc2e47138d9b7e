/*
 * Splits a read title list's overlong lines and leaves a message for the window when it did.
 */
#include "document/DocumentReadResult.h"

#include "platform/InputLimits.h"
#include "platform/Labels.h"
#include "titles/TitleListText.h"

void DocumentReadResult::splitLongLines(QString &titlelist)
{
    const QString split = TitleListText::splitLongLines(titlelist, InputLimits::maxLineLength);
    // Splitting only adds line ends, so equal lengths mean nothing was cut.
    if (split.size() == titlelist.size())
        return;
    titlelist = split;
    message = Labels::text("doclinessplit", "Lines longer than ^1 characters were split into lines of ^1 characters.",
                           {QString::number(InputLimits::maxLineLength)});
}
