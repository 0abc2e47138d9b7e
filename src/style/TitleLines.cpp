#include "style/TitleLines.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/WrapMeasure.h"

#include <algorithm>

namespace {

const QString lineEnd = QStringLiteral("\r");
const QString space = QStringLiteral(" ");

// One split of the text: first part, a space, and the second part without
// its final space give the text back.
struct Split {
    QString first;
    QString second; // ends with the space that joined it to the first part

    TitleLines lines() const { return {first, second.left(second.size() - 1)}; }
};

// Moves the last word of the first part to the start of the second part.
Split move(const QString &text, const Split &split)
{
    const QStringList words = Text::fields(split.first, space);
    Split next;
    next.second = words.last() + space + split.second;
    const int keep = Text::length(text) - Text::length(next.second);
    next.first = keep > 0 ? Text::left(text, keep) : QString();
    return next;
}

TitleLines simpleWrap(const WrapMeasure &measure, const QString &text, int width)
{
    Split split{text, {}};
    // Once the first part is empty nothing is left to move; that also ends
    // the moves on a canvas too narrow for any text.
    do
        split = move(text, split);
    while (!split.first.isEmpty() && measure.plainWidth(split.first) >= width);
    return split.lines();
}

TitleLines smartWrap(const WrapMeasure &measure, const QString &text, int width)
{
    struct Measured {
        Split split;
        int widest;
    };
    Split split{text, {}};
    Measured before{};
    Measured last{};
    for (int moves = 1;; ++moves) {
        split = move(text, split);
        const int w1 = measure.taggedWidth(split.first, {});
        const int w2 = measure.taggedWidth(split.second, split.first + space);
        before = last;
        last = {split, std::max(w1, w2)};
        // An empty first part ends the moves even when letter spacing so
        // negative that line 2 measures nothing keeps the balance from ever
        // tipping.
        const bool balanced = (w1 < w2 && w1 < width) || split.first.isEmpty();
        if (!balanced)
            continue;
        if (moves == 1 || last.widest < before.widest)
            return last.split.lines();
        return before.split.lines();
    }
}

} // namespace

TitleLines TitleLines::wrap(const WrapMeasure &measure, int wrapmethod, const QString &text,
                            int width, const TitleLines &previous)
{
    if (text.isEmpty())
        return {};
    if (wrapmethod < 0 || wrapmethod > 2)
        return previous;
    const TitleLines unwrapped{Text::field(text, lineEnd, 1), Text::field(text, lineEnd, 2)};
    if (wrapmethod == 0 || measure.taggedWidth(unwrapped.firstline, {}) <= width)
        return unwrapped;
    // The moves run over the whole text, its later lines included. Its line
    // ends become blanks: every render splits the two lines at line ends and
    // keeps two, so a line end inside either line would lose the words after it.
    const QString joined = Text::toCR(text).replace(lineEnd, space);
    return wrapmethod == 1 ? simpleWrap(measure, joined, width) : smartWrap(measure, joined, width);
}

TitleLines::Starts TitleLines::starts(int textalign, int width, int w1, int w2)
{
    const qint64 free1 = qint64(width) - w1;
    const qint64 free2 = qint64(width) - w2;
    switch (textalign) {
    case 1:
        return {Numbers::clampToInt32(free1 / 2), Numbers::clampToInt32(free2 / 2)};
    case 2:
        return {Numbers::clampToInt32(free1), Numbers::clampToInt32(free2)};
    case 3: {
        const int x = Numbers::clampToInt32((qint64(width) - std::max(w1, w2)) / 2);
        return {x, x};
    }
    default:
        return {0, 0};
    }
}

int TitleLines::baseline1(int textsize)
{
    return Numbers::toInt32(textsize * 1.2);
}

int TitleLines::baseline2(int textsize)
{
    return Numbers::toInt32(textsize * 2.5);
}
