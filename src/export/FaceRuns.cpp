#include "export/FaceRuns.h"

#include "style/QuickDrawCalls.h"

namespace FaceRuns {

namespace {

// The face a tag switches, and to what; false for a token that is no face tag.
bool switchFace(const QString &token, Faces &faces)
{
    struct Tag {
        const char *open;
        const char *close;
        bool Faces::*face;
    };
    static constexpr Tag tags[] = {
        {"<b>", "</b>", &Faces::bold}, {"<i>", "</i>", &Faces::italic}, {"<u>", "</u>", &Faces::underline}};
    for (const Tag &tag : tags) {
        if (token == QLatin1String(tag.open) || token == QLatin1String(tag.close)) {
            faces.*tag.face = token == QLatin1String(tag.open);
            return true;
        }
    }
    return false;
}

} // namespace

QList<Run> of(const QString &line, Faces &open, Faces marked)
{
    QList<Run> runs;
    for (const QString &token : QuickDrawCalls::TokenizeTaggedString(line)) {
        if (switchFace(token, open) || token.isEmpty())
            continue;
        const Faces shown{open.bold && marked.bold, open.italic && marked.italic, open.underline && marked.underline};
        if (!runs.isEmpty() && runs.last().faces == shown)
            runs.last().text += token;
        else
            runs.append({token, shown});
    }
    return runs;
}

} // namespace FaceRuns
