#pragma once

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

constexpr Faces every{true, true, true};
constexpr Faces italicOnly{false, true, false};

// The length of the face tag or separator at `at` of line (open switched
// by a tag); 0 where text stands.
qsizetype markAt(QStringView line, qsizetype at, Faces &open);

// visit(piece, faces) for each piece of line's text between two marks,
// none empty, in order, with the faces marked that are on there (a run is
// the pieces of one face that follow each other). open says which faces
// are on where the line starts and is left saying which are on where it
// ends; marked, which faces the runs tell apart.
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
