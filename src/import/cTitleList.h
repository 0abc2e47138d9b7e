#pragma once

#include "import/cTitle.h"

#include <QList>
#include <QString>

// The titles of one conversion, in file order.
class cTitleList {
public:
    QList<cTitle> titles;

    // The title-list text: every title's dump, one empty line between two
    // titles, nothing after the last; the empty text for no titles.
    QString dump(bool withtc) const;
};
