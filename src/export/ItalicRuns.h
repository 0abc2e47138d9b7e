#pragma once

#include <QList>
#include <QString>

// One line of a title's text as runs of upright and italic characters, for
// the formats that mark italics and no other face: "<i>" and "</i>" switch,
// the other face tags are dropped, and an italic run still open at the end
// of a line goes on in the next one.
namespace ItalicRuns {

struct Run {
    QString text;
    bool italic = false;
};

// The runs of line, none empty, neighbours of one face joined. italic says
// whether the line starts inside an italic run and is left saying whether it
// ends inside one.
QList<Run> of(const QString &line, bool &italic);

} // namespace ItalicRuns
