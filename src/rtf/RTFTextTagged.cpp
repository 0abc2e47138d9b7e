/*
 * Collects text pieces and italic tags in one list, in order of arrival, so that joining it gives
 * the tagged text.
 */
#include "rtf/RTFTextTagged.h"

void RTFTextTagged::Export(RtfTarget &target)
{
    if (!target.Preprocess())
        return;
    // One default state is enough, because the italics travel as tags inside the text.
    target.SetState(RtfState());
    target.Write(Text());
    target.Postprocess();
}

bool RTFTextTagged::Postprocess()
{
    if (isitalic)
        textlines.append(QStringLiteral("</i>"));
    return true;
}

bool RTFTextTagged::Preprocess()
{
    textlines.clear();
    return true;
}

void RTFTextTagged::SetState(const RtfState &state)
{
    if (!isitalic && state.italic)
        textlines.append(QStringLiteral("<i>"));
    else if (isitalic && !state.italic)
        textlines.append(QStringLiteral("</i>"));
    isitalic = state.italic;
}

void RTFTextTagged::Write(const QString &s)
{
    textlines.append(s);
}
