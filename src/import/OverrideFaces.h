#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The faces that a script's override codes ("{\i1}", "{\b1}", "{\u0}",
// "{\r}") switch, written as the title list's tags just before the next
// character, so that a run never opens at a line's end or closes empty.
// Codes that switch no face (placement, colours, fonts) change nothing.
class OverrideFaces {
public:
    // The codes of one override block: the text between its braces
    // ("\an8\i1"), each code after a backslash.
    void applyBlock(QStringView codes);
    // The tags that bring the written faces to the wanted ones.
    QString catchUp() { return change(wanted_); }
    // The tags that close every face still open.
    QString close() { return change({}); }

private:
    // One code without its backslash: i1/i0, b1/b0 (or a weight), u1/u0,
    // r (back to the plain style).
    void apply(QStringView code);
    QString change(const std::array<bool, 3> &to);

    std::array<bool, 3> wanted_{};
    std::array<bool, 3> written_{};
};
