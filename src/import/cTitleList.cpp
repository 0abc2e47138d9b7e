#include "import/cTitleList.h"

QString cTitleList::dump(bool withtc) const
{
    // Written straight into one text: a long list makes no second copy of
    // itself block by block.
    QString text;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("\r\r");
        text += titles[i].dump(withtc);
    }
    text.squeeze();
    return text;
}
