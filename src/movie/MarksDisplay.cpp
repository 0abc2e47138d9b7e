/*
 * Works out new label texts and the duration from whichever marks are given.
 */
#include "movie/MarksDisplay.h"

MarksDisplay::Texts MarksDisplay::show(const std::optional<TimeCode> &in, const std::optional<TimeCode> &out,
                                       const QString &inLabel, const QString &outLabel)
{
    Texts texts;
    std::optional<TimeCode> d;
    if (in) {
        texts.in = in->GetText();
        d = in->Clone();
        // Without an out mark, the out label's present text supplies the end.
        d->SetText(outLabel);
        d->Minus(*in);
    }
    // Replaces the duration found above, using the new in text if there is one.
    if (out) {
        texts.out = out->GetText();
        d = out->Clone();
        TimeCode t = out->Clone();
        t.SetText(texts.in.value_or(inLabel));
        d->Minus(t);
    }
    if (d)
        texts.duration = d->GetText();
    return texts;
}
