#include "document/DocumentReadResult.h"

#include "platform/InputLimits.h"
#include "titles/TitleListText.h"

void DocumentReadResult::splitLongLines(QString &titlelist)
{
    const QString split = TitleListText::splitLongLines(titlelist, InputLimits::maxLineLength);
    if (split.size() == titlelist.size())
        return;
    titlelist = split;
    message = QStringLiteral("Lines longer than %1 characters were split into lines of %1 characters.")
                  .arg(InputLimits::maxLineLength);
}
