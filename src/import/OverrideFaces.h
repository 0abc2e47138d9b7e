#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>
#include <utility>

// The faces that a script's override codes ("{\i1}", "{\b1}", "{\u0}",
// "{\r}", "{\rName}") switch, written as the title list's tags just before
// the next character, so that a run never opens at a line's end or closes
// empty. Tags nest: a face closes after every face opened inside it, and
// those still wanted open again. A title starts from its style's faces;
// every line closes the faces it opened and the next line opens them again,
// so that each line's tags are balanced. Codes that switch no face (placement, colours, fonts)
// change nothing.
class OverrideFaces {
public:
    // Italic, bold, underline.
    using Faces = std::array<bool, 3>;
    // The faces of a style by its name, for "{\rName}"; none for a name no
    // style has.
    using StyleFaces = std::function<std::optional<Faces>(QStringView name)>;

    // A title without a style: plain, and "{\rName}" is plain too.
    OverrideFaces() = default;
    // A title of a style with those faces; styles gives the others.
    OverrideFaces(Faces style, StyleFaces styles) : style_(style), wanted_(style), styles_(std::move(styles)) {}

    // The codes of one override block: the text between its braces
    // ("\an8\i1"), each code after a backslash.
    void applyBlock(QStringView codes);
    // The tags that bring the written faces to the wanted ones.
    QString catchUp() { return change(wanted_); }
    // The tags that close every face still open, at a line's end or the
    // title's: the next character opens the wanted faces again.
    QString close() { return change({}); }

private:
    // One code without its backslash: i1/i0, b1/b0 (or a weight), u1/u0,
    // r (back to the title's style), rName (to that style's faces).
    void apply(QStringView code);
    QString change(const Faces &to);

    Faces style_{};
    Faces wanted_{};
    Faces written_{};
    std::array<quint8, 3> opened_{}; // the written faces, outermost first
    qsizetype openCount_ = 0;
    StyleFaces styles_;
};
