/*
 * Cuts a line into tokens, lets the italic tags switch the state and gathers the text into runs.
 */
#include "export/ItalicRuns.h"

#include "style/QuickDrawCalls.h"

namespace ItalicRuns {

QList<Run> of(const QString &line, bool &italic)
{
    // Text joins across a dropped tag: "a<b>b" gives one run "ab", not two.
    QList<Run> runs;
    for (const QString &token : QuickDrawCalls::TokenizeTaggedString(line)) {
        if (token == QLatin1String("<i>"))
            italic = true;
        else if (token == QLatin1String("</i>"))
            italic = false;
        else if (token.isEmpty() || QuickDrawCalls::tags().contains(token))
            continue;
        else if (!runs.isEmpty() && runs.last().italic == italic)
            runs.last().text += token;
        else
            runs.append({token, italic});
    }
    return runs;
}

} // namespace ItalicRuns
