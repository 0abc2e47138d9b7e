#include "titles/TitleListLayout.h"

#include "titles/BlockRecord.h"
#include "titles/SoftBreaks.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Lines changed at once up to which a change is laid out at once; a larger
// one (a paste of a long list, a fill) is laid out as its lines are shown.
constexpr int eagerLines = 64;

// UTF-16 units of a block up to which it is laid out at once when it
// changes; a longer one is laid out when it is shown, so a fill that adds
// to it a slice at a time does not lay it out at every slice. The same
// bound is how far a line of a long block looks for a place to wrap. A
// long line's pieces are this long.
constexpr qsizetype laidOutAtOnce = SoftBreaks::piece;

// The index of the first place to wrap at or after from; the text's size
// when there is none.
qsizetype nextWrap(const QString &text, qsizetype from)
{
    while (from < text.size() && !SoftBreaks::wrapsAt(text[from]))
        ++from;
    return from;
}

// A block's measured width, and the count it is in.
class MeasuredWidth : public QTextBlockUserData {
public:
    MeasuredWidth(std::shared_ptr<TitleListLayout::Widths> widths, qreal width)
        : widths_(std::move(widths)), width_(width)
    {
        widths_->add(width_);
    }
    ~MeasuredWidth() override { widths_->remove(width_); }
    bool isIn(const TitleListLayout::Widths &widths) const { return widths_.get() == &widths; }

private:
    std::shared_ptr<TitleListLayout::Widths> widths_;
    qreal width_;
};

// The width Qt's layout gives a laid-out block: its widest line's and the
// document margin on both sides.
qreal widthOf(const QTextBlock &block, qreal margin)
{
    const QTextLayout *layout = block.layout();
    qreal width = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        width = std::max(width, layout->lineAt(i).naturalTextWidth() + 2 * margin);
    return width;
}

} // namespace

void TitleListLayout::Widths::remove(qreal width)
{
    const auto found = count.find(width);
    if (found != count.end() && --found->second == 0)
        count.erase(found);
}

TitleListLayout::TitleListLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document), blockCount_(document->blockCount())
{
}

TitleListLayout::Widths &TitleListLayout::widthsAt(qreal lineWidth) const
{
    if (!widths_ || measuredAt_ != lineWidth) {
        widths_ = std::make_shared<Widths>();
        measuredAt_ = lineWidth;
    }
    return *widths_;
}

void TitleListLayout::record(const QTextBlock &block, bool laidOutNow) const
{
    Widths &count = widthsAt(block.layout()->lineAt(0).width());
    const auto *measured = static_cast<const MeasuredWidth *>(BlockRecord::layoutData(block));
    if (!laidOutNow && measured && measured->isIn(count))
        return;
    BlockRecord::setLayoutData(block, std::make_unique<MeasuredWidth>(widths_, widthOf(block, document()->documentMargin())));
}

int TitleListLayout::measuredLines() const
{
    int lines = 0;
    if (widths_) {
        for (const auto &[width, count] : widths_->count)
            lines += count;
    }
    return lines;
}

qreal TitleListLayout::widest() const
{
    return !widths_ || widths_->count.empty() ? 0 : widths_->count.rbegin()->first;
}

QSizeF TitleListLayout::documentSize() const
{
    return QSizeF(widest(), document()->lineCount());
}

QRectF TitleListLayout::blockBoundingRect(const QTextBlock &block) const
{
    // A block not laid out yet is laid out here, as it is shown; its width
    // is kept from then on. A short one is laid out by Qt's layout.
    const bool fresh = block.isValid() && block.layout()->lineCount() == 0;
    if (fresh && block.length() > laidOutAtOnce)
        const_cast<TitleListLayout *>(this)->layOutShown(block);
    else if (fresh)
        laidOut_ += block.length();
    const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (block.isValid() && block.layout()->lineCount() > 0)
        record(block, fresh);
    return rect;
}

void TitleListLayout::layOutShown(const QTextBlock &block)
{
    const QTextDocument *doc = document();
    const int lines = doc->lineCount();
    const qreal wide = widest();
    layOut(block);
    if (doc->lineCount() != lines || widest() != wide)
        emit documentSizeChanged(documentSize());
}

qreal TitleListLayout::shownLineWidth() const
{
    const QTextDocument *doc = document();
    // Qt's layout makes room for the marks of line ends then.
    if (doc->defaultTextOption().flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        return -1;
    // Qt lays every block out again when the width changes, so a block laid
    // out has it; else it is the width of the view the document is shown
    // in, which the view gives Qt's layout.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.layout()->lineCount() > 0)
            return block.layout()->lineAt(0).width();
    }
    const auto *view = qobject_cast<const QPlainTextEdit *>(doc->parent());
    if (!view)
        return -1;
    const int width = view->viewport()->width();
    return (width > 0 ? qreal(width) : qreal(INT_MAX)) - 2 * doc->documentMargin();
}

void TitleListLayout::layOut(const QTextBlock &block, qreal lineWidth)
{
    QTextLayout *layout = block.layout();
    laidOut_ += block.length();
    // Every block laid out has its lines the width of the text less the
    // margins: Qt lays every block out again when that changes. Without
    // that width, a short block is laid out by Qt's layout, as when it is
    // shown; a long one is not left to it.
    if (layout->lineCount() > 0)
        lineWidth = layout->lineAt(0).width();
    if (lineWidth < 0 && block.length() > laidOutAtOnce)
        lineWidth = shownLineWidth();
    if (lineWidth < 0) {
        QPlainTextDocumentLayout::blockBoundingRect(block);
        record(block, true);
        return;
    }
    // What QPlainTextDocumentLayout does for a block, without its search
    // of the document for the widest line.
    QTextDocument *doc = document();
    const qreal margin = doc->documentMargin();
    const QTextOption option = doc->defaultTextOption();
    layout->setTextOption(option);
    // Qt's layout looks for a place to wrap a line as far as the next one
    // there is, which in a long run without one makes each line cost the
    // rest of the run. A line of a long block with no place to wrap near its
    // start wraps anywhere, as Qt's layout would wrap it, after looking that
    // far only; the others look on as in Qt's layout, so a long run is read
    // whole once at most.
    const bool bounded = block.length() > laidOutAtOnce && option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    const QString text = bounded ? block.text() : QString();
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    qsizetype wrap = -1;
    qreal height = 0;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        if (bounded) {
            const qsizetype start = line.textStart();
            if (wrap < start)
                wrap = nextWrap(text, start);
            layout->setTextOption(wrap - start < laidOutAtOnce ? option : anywhere);
        }
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout->endLayout();
    layout->setTextOption(option);
    QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
    record(block, true);
}

void TitleListLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument *doc = document();
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    const int lines = doc->lineCount();
    const qreal wide = widest();
    if (first == last && doc->blockCount() == blockCount_) {
        // One line changed: laid out here, as Qt's layout would lay it out;
        // a long one when it is shown.
        if (first.isValid() && first.length() > laidOutAtOnce) {
            QTextBlock(first).clearLayout();
        } else if (first.isValid() && first.length() > 0) {
            // A block not laid out before has no height to keep.
            const bool shown = first.layout()->lineCount() > 0;
            const qreal before = shown ? QPlainTextDocumentLayout::blockBoundingRect(first).height() : -1;
            layOut(first);
            if (doc->lineCount() != lines || widest() != wide)
                emit documentSizeChanged(documentSize());
            if (QPlainTextDocumentLayout::blockBoundingRect(first).height() == before) {
                emit updateBlock(first);
                return;
            }
        }
        emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
        return;
    }
    // Lines came or went: Qt's layout counts them and clears their layouts.
    // The width of their lines is taken first, from one laid out before.
    const int changed = last.blockNumber() - first.blockNumber() + 1;
    const bool eager = changed <= eagerLines;
    qreal lineWidth = -1;
    for (QTextBlock block = first; eager && block.isValid(); block = block.next()) {
        if (block.layout()->lineCount() > 0) {
            lineWidth = block.layout()->lineAt(0).width();
            break;
        }
        if (block == last)
            break;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    blockCount_ = doc->blockCount();
    const int linesBefore = doc->lineCount();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (eager && block.length() <= laidOutAtOnce)
            layOut(block, lineWidth);
        else
            BlockRecord::setLayoutData(block, nullptr);
        if (block == last)
            break;
    }
    if (doc->lineCount() != linesBefore || widest() != wide)
        emit documentSizeChanged(documentSize());
}
