#pragma once

#include <QPlainTextDocumentLayout>

#include <map>
#include <memory>

class QTextBlock;
class QTextDocument;

// The title-list editor's layout: Qt's plain-text layout, except that an
// edit lays out only the lines it changed and the widest line is known
// without asking the others. Qt's own layout measures every line of the
// list again whenever its widest line narrows, which in a long list costs
// an edit, an undo or a Backspace there a pass over every line (the first
// time, a layout of each). Here each line keeps its width once measured, in
// a count of the widths, which gives the widest at once after any change.
// A change of many lines is laid out as Qt lays it out, when it is shown.
// So is a change of a long line, and its lines are found in time in
// proportion to its length where Qt's take time in its square when the line
// has long runs without a place to wrap.
class TitleListLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit TitleListLayout(QTextDocument *document);

    QSizeF documentSize() const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // How many lines are in the count of widths, and the widest of them.
    int measuredLines() const;
    qreal widest() const;
    // UTF-16 units of the blocks laid out so far, each time one is: the
    // work of laying out, for those who measure it.
    qsizetype laidOutUnits() const { return laidOut_; }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

public:
    // The count of the widths of the lines laid out at one text width; a
    // line's record (kept with its block: BlockRecord) takes its width out when
    // it goes.
    struct Widths {
        std::map<qreal, int> count;
        void add(qreal width) { ++count[width]; }
        void remove(qreal width);
    };

private:
    // Lays the block out as Qt's layout does, its lines lineWidth wide
    // unless it has lines already (-1: as wide as shown), and keeps its width.
    void layOut(const QTextBlock &block, qreal lineWidth = -1);
    // Lays out a block about to be shown, telling of a new document size.
    void layOutShown(const QTextBlock &block);
    // The width of the lines Qt's layout gives a block shown now; -1 when
    // only Qt's layout knows it.
    qreal shownLineWidth() const;
    // Keeps the width of a block that is laid out, unless it is kept already
    // and the block was not laid out again.
    void record(const QTextBlock &block, bool laidOutNow) const;
    // The count for lines of that width (the text's less the margins): a
    // new one once it changed, since Qt lays every block out again then.
    Widths &widthsAt(qreal lineWidth) const;

    mutable std::shared_ptr<Widths> widths_;
    mutable qreal measuredAt_ = -1;
    int blockCount_ = 1;
    mutable qsizetype laidOut_ = 0;
};
