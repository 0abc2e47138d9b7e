#pragma once

#include <QString>

class WrapMeasure;

// The two lines of a title as the preview canvas breaks and places them.
// Every render of a title takes its line break from here, so preview,
// monitor, picture export and stored two-line titles agree.
struct TitleLines {
    QString firstline;
    QString secondline;

    bool operator==(const TitleLines &) const = default;

    // Breaks text (lines separated by a carriage return) into two lines for
    // a canvas `width` pixels wide: wrapmethod 0 keeps the text's first two
    // lines, 1 moves words to line 2 until line 1 fits (simple), 2 until
    // line 1 is narrower than line 2, then takes the better balanced of the
    // last two splits (smart). Any other method gives `previous` back. A
    // wrapped text's line ends become blanks, so no line holds one.
    static TitleLines wrap(const WrapMeasure &measure, int wrapmethod, const QString &text,
                           int width, const TitleLines &previous);

    struct Starts {
        int x1;
        int x2;
        bool operator==(const Starts &) const = default;
    };
    // Left ends of lines w1 and w2 pixels wide in a canvas `width` wide:
    // 0 left, 1 each centred, 2 right, 3 centred as one block, other left.
    static Starts starts(int textalign, int width, int w1, int w2);

    // Baselines of the two lines at a preview text size.
    static int baseline1(int textsize);
    static int baseline2(int textsize);
};
