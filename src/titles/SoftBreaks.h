#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The title-list editor shows a line longer than `piece` UTF-16 units in
// several paragraphs of its widget: the widget lays a paragraph out whole at
// every change of it, so a keystroke in a line of megabytes would cost a
// second. The breaks between those paragraphs are no part of the text: the
// widget's block after each is marked as continuing the line before it
// (BlockRecord). This is an index of those marks, read from the blocks each
// change touched (or from all of them), so that positions convert in
// logarithmic time: the widget's positions count the breaks, the text's do
// not.
class SoftBreaks {
public:
    // A line longer than this is shown in pieces at most this long.
    static constexpr qsizetype piece = 4096;
    // A piece an edit makes longer than this is cut again.
    static constexpr qsizetype overlong = 2 * piece;

    // How far back from the longest end of a piece a grapheme cluster's
    // start is looked for, in UTF-16 units: a cluster that begins further
    // back and reaches past that end is parted between code points.
    static constexpr qsizetype reach = 256;

    // Whether a line may wrap after this character for certain: a space
    // that is not a no-break one.
    static bool wrapsAt(QChar c);
    // Whether a piece of text may end before text[at] (or the text does),
    // the widget reading the piece after it as a paragraph of its own: a
    // grapheme cluster ends there, and the piece after would pair the
    // regional indicators (flags) it begins with as the whole text does. A
    // cluster that begins `reach` units before or more may be parted
    // anywhere between code points. The text's start counts as a piece's.
    // The clusters are Qt's, but where two characters of no script (emoji,
    // punctuation, marks, joiners) meet beside a letter: their run is read
    // by the rules of no script, where Qt would read it with the syllables
    // of the letter's script.
    static bool breaksAt(QStringView text, qsizetype at);

    // Where a caret that the widget's layout put before paragraph[at], by a
    // move or a deletion forward or back, stands: where Qt's layout reads a
    // cluster's end that the rules of no script read inside a character or
    // a cluster (breaksAt), at the end of that cluster, or at its start going
    // back; elsewhere, and wherever it is inside a cluster as Qt reads plain
    // text too (a move by a word beside a combining mark), where it is. Qt's
    // layout stops at every UTF-16 unit of the emoji and other characters
    // of no script after a letter of Devanagari, Tamil, Bengali, Gujarati,
    // Gurmukhi, Malayalam, Kannada or Thai, or before one at the paragraph's
    // start, however long their run: the paragraph is read to that letter,
    // once. A cluster that begins `reach` units before or more is parted
    // between code points, as a piece's end parts it.
    static qsizetype caretStop(QStringView paragraph, qsizetype at, bool forward);

    // Where a line of text is cut into pieces: indices into it, ascending.
    // A piece ends after a place to wrap near its end when it has one, so
    // that the pieces read as wrapped lines, and else where breaksAt()
    // allows, near its end; each piece is read once, whatever its clusters.
    static std::vector<qsizetype> cuts(QStringView line, qsizetype most = piece);

    // The UTF-16 units the grapheme rules have read so far, in all threads:
    // the work of the cuts, which tests bound.
    static qsizetype unitsRead();

    // The widget form of a text with CR line ends (every line end a
    // paragraph break), its long lines cut; the breaks are these cuts.
    QString widgetForm(QStringView text);
    // The text of the widget's raw text: the breaks left out.
    QString textOf(QStringView widget) const;

    bool empty() const { return at_.empty(); }
    qsizetype count() const { return qsizetype(at_.size()); }
    // The widget position of break i.
    qsizetype widgetAt(qsizetype i) const { return at_[size_t(i)]; }

    // The widget position of a text index: after a break that stands there.
    qsizetype toWidget(qsizetype index) const;
    // The text index of a widget position.
    qsizetype toText(qsizetype widget) const;
    // Whether the widget's character at that position is a break, and
    // whether one of those `length` from it is.
    bool isBreak(qsizetype widget) const;
    bool anyIn(qsizetype widget, qsizetype length) const { return before(widget + length) > before(widget); }

    // The widget's text changed: `removed` units at the widget position
    // were replaced by `added`. The breaks among the removed go; those after
    // move; the caller adds those among the added (add()). Returns the
    // removed part in the text's terms.
    struct Edit {
        qsizetype position;
        qsizetype removed;
    };
    Edit follow(qsizetype widget, qsizetype removed, qsizetype added);
    // A break at that widget position, which holds none.
    void add(qsizetype widget);

    void clear() { at_.clear(); }

private:
    // The number of breaks before a widget position.
    qsizetype before(qsizetype widget) const;

    std::vector<qsizetype> at_; // widget positions, ascending
};
