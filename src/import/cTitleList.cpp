#include "import/cTitleList.h"

QString cTitleList::dump(bool withtc) const
{
    QStringList blocks;
    blocks.reserve(titles.size());
    for (const cTitle &title : titles)
        blocks << title.dump(withtc);
    return blocks.join(QStringLiteral("\r\r"));
}
