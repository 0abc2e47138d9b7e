/*
 * Recognises a mark at one position of a line, switches its face and returns its length, by which
 * forEachPiece moves on.
 */
#include "export/FaceRuns.h"

namespace FaceRuns {

qsizetype markAt(QStringView line, qsizetype at, Faces &open)
{
    struct Tag {
        QStringView open;
        QStringView close;
        bool Faces::*face;
    };
    static constexpr Tag tags[] = {
        {u"<b>", u"</b>", &Faces::bold}, {u"<i>", u"</i>", &Faces::italic}, {u"<u>", u"</u>", &Faces::underline}};
    const QStringView rest = line.sliced(at);
    for (const Tag &tag : tags) {
        // A tag that repeats the current state, such as a second "<b>", changes nothing but is
        // still skipped as a mark.
        for (const bool on : {true, false}) {
            const QStringView mark = on ? tag.open : tag.close;
            if (rest.startsWith(mark, Qt::CaseInsensitive)) {
                open.*tag.face = on;
                return mark.size();
            }
        }
    }
    return rest.startsWith(u"<#>") ? 3 : 0;
}

} // namespace FaceRuns
