/*
 * Gathers plain text and a parallel string that marks each character as italic or plain.
 */
#include "rtf/RTFtext.h"

#include "platform/Text.h"

void RTFtext::Export(RtfTarget &target)
{
    if (!target.Preprocess())
        return;
    target.SetState(RtfState());
    target.Write(text);
    target.Postprocess();
}

bool RTFtext::Postprocess()
{
    return true;
}

bool RTFtext::Preprocess()
{
    text.clear();
    italictext.clear();
    text.reserve(32000);
    italictext.reserve(32000);
    currentstate = RtfState();
    return true;
}

void RTFtext::SetState(const RtfState &state)
{
    isitalic = state.italic;
}

void RTFtext::Write(const QString &s)
{
    text += s;
    // The letter comes from the last SetState, which holds for later Writes until the next one.
    italictext += QString(Text::length(s), isitalic ? QLatin1Char('I') : QLatin1Char('P'));
}
