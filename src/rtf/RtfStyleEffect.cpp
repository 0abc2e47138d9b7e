#include "rtf/RtfStyleEffect.h"

namespace {

// Calls f on each pair of the fields a state word can set (all but the
// native encoding), in one fixed order.
template <typename A, typename B, typename F>
void eachField(A &a, B &b, F &&f)
{
    f(a.bold, b.bold);
    f(a.italic, b.italic);
    f(a.underline, b.underline);
    f(a.font, b.font);
    f(a.textsize, b.textsize);
    f(a.outline, b.outline);
    f(a.shadow, b.shadow);
    f(a.foregroundcolor, b.foregroundcolor);
    f(a.backgroundcolor, b.backgroundcolor);
    f(a.expanded, b.expanded);
    f(a.encoding, b.encoding);
    f(a.capitals, b.capitals);
    f(a.smallcapitals, b.smallcapitals);
    f(a.alignment, b.alignment);
    f(a.unicodeskip, b.unicodeskip);
}

// A state unlike the initial one in every field eachField walks, in values
// no word sets where that matters (a null encoding, a negative size).
RtfState unlikeInitial()
{
    RtfState s;
    s.bold = s.italic = s.underline = s.outline = s.shadow = s.capitals = s.smallcapitals = true;
    s.font = QString(QChar(0));
    s.textsize = -1;
    s.foregroundcolor = s.backgroundcolor = Color(1);
    s.expanded = -1;
    s.encoding = TextEncoding();
    s.alignment = -1;
    s.unicodeskip = -1;
    return s;
}

} // namespace

RtfStyleEffect RtfStyleEffect::resolve(const QList<Word> &words, const StateWord &apply)
{
    RtfState a;
    RtfState b = unlikeInitial();
    for (const Word &w : words) {
        apply(a, *w.word, w.number);
        apply(b, *w.word, w.number);
    }
    RtfStyleEffect effect;
    effect.values_ = a;
    int i = 0;
    eachField(a, b, [&](const auto &x, const auto &y) { effect.set_[size_t(i++)] = x == y; });
    return effect;
}

void RtfStyleEffect::applyTo(RtfState &state) const
{
    int i = 0;
    eachField(state, values_, [&](auto &to, const auto &from) {
        if (set_[size_t(i++)])
            to = from;
    });
}
