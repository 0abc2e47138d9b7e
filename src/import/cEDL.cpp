/*
 * Builds the list's text, overwriting the line end of each event.
 */
#include "import/cEDL.h"

QString cEDL::dump()
{
    QString text = QStringLiteral("TITLE: ") + title + newline;
    for (cEDLevent &event : events) {
        event.newline = newline;
        text += event.dump();
    }
    return text;
}
