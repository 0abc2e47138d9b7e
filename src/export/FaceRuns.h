#pragma once

#include <QList>
#include <QString>

// One line of a title's text as runs of characters of one face, for the
// formats that mark faces inside a line: "<b>", "<i>", "<u>" and their
// closing tags switch, and a face still open at the end of a line goes on
// in the next one. A format that marks only some faces names them; the
// others neither split runs nor show in them.
namespace FaceRuns {

struct Faces {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Faces &) const = default;
    bool any() const { return bold || italic || underline; }
};

struct Run {
    QString text;
    Faces faces;
};

constexpr Faces every{true, true, true};
constexpr Faces italicOnly{false, true, false};

// The runs of line, none empty, neighbours of one face joined. open says
// which faces are on where the line starts and is left saying which are on
// where it ends; marked, which faces the runs tell apart.
QList<Run> of(const QString &line, Faces &open, Faces marked = every);

} // namespace FaceRuns
