/*
 * Reduces a rendered pixel to one of four key colours by comparing single channels with
 * thresholds. caseFor turns a style's opacities and softness into a case; keyColour walks the
 * tests that rule lists for it, and the first one passed gives the colour.
 */
#include "style/DVDReduction.h"

namespace {

enum class Channel { Red, Green, Blue };

struct Test {
    Channel channel;
    int atLeast;
    Color key;
};

int valueOf(Channel channel, Color pixel)
{
    switch (channel) {
    case Channel::Red: return pixel.red();
    case Channel::Green: return pixel.green();
    case Channel::Blue: return pixel.blue();
    }
    return 0;
}

// Tests on the same channel must run from the highest threshold down. Under PlainSoft a green of
// 150 fails 191, passes 127 and gives red; with 63 first it would give blue.
QList<Test> rule(DVDReduction::Case c)
{
    using C = DVDReduction::Case;
    constexpr Color black = DVDReduction::black, red = DVDReduction::red, blue = DVDReduction::blue;
    switch (c) {
    case C::PlainHard: return {{Channel::Green, 127, black}};
    case C::PlainSoft:
        return {{Channel::Green, 191, black}, {Channel::Green, 127, red}, {Channel::Green, 63, blue}};
    case C::BorderAndBox:
        return {{Channel::Green, 17, black}, {Channel::Red, 17, red}, {Channel::Blue, 17, blue}};
    case C::BorderHard: return {{Channel::Green, 101, black}, {Channel::Red, 17, blue}};
    case C::BorderSoft:
        return {{Channel::Green, 129, black}, {Channel::Green, 17, red}, {Channel::Red, 17, blue}};
    case C::BoxHard: return {{Channel::Green, 17, black}, {Channel::Blue, 17, blue}};
    case C::BoxSoft:
        return {{Channel::Green, 101, black}, {Channel::Green, 17, red}, {Channel::Blue, 17, blue}};
    }
    return {};
}

} // namespace

DVDReduction::Case DVDReduction::caseFor(double borderalpha, double rectalpha, int textsoft)
{
    const bool hard = textsoft < 1;
    // With both present the softness plays no part; any opacity other than exactly 0 counts as
    // present.
    if (borderalpha != 0 && rectalpha != 0)
        return Case::BorderAndBox;
    if (borderalpha != 0)
        return hard ? Case::BorderHard : Case::BorderSoft;
    if (rectalpha != 0)
        return hard ? Case::BoxHard : Case::BoxSoft;
    return hard ? Case::PlainHard : Case::PlainSoft;
}

Color DVDReduction::keyColour(Case c, Color pixel)
{
    // Indexed by the case's number, so the entries must stay in the order Case declares them.
    static const QList<Test> rules[] = {rule(Case::PlainHard), rule(Case::PlainSoft),
                                        rule(Case::BorderAndBox), rule(Case::BorderHard),
                                        rule(Case::BorderSoft), rule(Case::BoxHard),
                                        rule(Case::BoxSoft)};
    for (const Test &test : rules[int(c)])
        if (valueOf(test.channel, pixel) >= test.atLeast)
            return test.key;
    return white;
}
