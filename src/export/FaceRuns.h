#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One line of a title's text as runs of characters of one face, for the
// formats that mark faces inside a line: "<b>", "<i>", "<u>" and their
// closing tags, in any letter case, switch, and a face still open at the
// end of a line goes on in the next one. A format that marks only some
// faces names them; the others neither split runs nor show in them. The
// renderer's tag separator "<#>" is no text and is dropped, as the renderer
// drops it.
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

// The length of the face tag or separator at `at` of line (open switched
// by a tag); 0 where text stands.
qsizetype markAt(QStringView line, qsizetype at, Faces &open);

// The same runs as views into line, without making them: visit(piece,
// faces) for each piece of text between two marks, none empty, in order.
// A run is the pieces of one face that follow each other.
template <class Visit>
void forEachPiece(QStringView line, Faces &open, Faces marked, Visit visit)
{
    qsizetype from = 0;
    Faces shown{open.bold && marked.bold, open.italic && marked.italic, open.underline && marked.underline};
    for (qsizetype at = 0; at < line.size();) {
        const qsizetype mark = line[at] == u'<' ? markAt(line, at, open) : 0;
        if (mark == 0) {
            ++at;
            continue;
        }
        if (at > from)
            visit(line.sliced(from, at - from), shown);
        at += mark;
        from = at;
        shown = {open.bold && marked.bold, open.italic && marked.italic, open.underline && marked.underline};
    }
    if (line.size() > from)
        visit(line.sliced(from), shown);
}

} // namespace FaceRuns
