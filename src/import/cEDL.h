#pragma once

#include "import/cEDLevent.h"

#include <QList>
#include <QString>

// An edit decision list of converted titles, written as CMX 3600 text.
class cEDL {
public:
    QList<cEDLevent> events;
    QString title;
    QString newline = QStringLiteral("\r\n");

    // "TITLE: " and the title, then every event (each given this list's
    // line end); a list without events is the title line alone.
    QString dump();
};
