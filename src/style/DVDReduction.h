#pragma once

#include "platform/Color.h"

#include <QList>

// The seven cases of a four-colour DVD subpicture render and the rule of
// each that turns a rendered pixel into one of the four key colours: white
// (background), black (text), red (first emphasis), blue (second emphasis).
class DVDReduction {
public:
    enum class Case { PlainHard, PlainSoft, BorderAndBox, BorderHard, BorderSoft, BoxHard, BoxSoft };

    // The case for a style's border and box opacities and its text softness.
    static Case caseFor(double borderalpha, double rectalpha, int textsoft);

    // The key colour of a pixel under the case's rule: the rule's tests are
    // tried in order and the first that holds decides; white otherwise.
    static Color keyColour(Case c, Color pixel);

    static constexpr Color white = Color::rgb(255, 255, 255);
    static constexpr Color black = Color::rgb(0, 0, 0);
    static constexpr Color red = Color::rgb(255, 0, 0);
    static constexpr Color blue = Color::rgb(0, 0, 255);
};
