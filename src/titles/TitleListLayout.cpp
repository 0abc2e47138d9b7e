#include "titles/TitleListLayout.h"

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
    const auto *measured = static_cast<const MeasuredWidth *>(block.userData());
    if (!laidOutNow && measured && measured->isIn(count))
        return;
    QTextBlock(block).setUserData(new MeasuredWidth(widths_, widthOf(block, document()->documentMargin())));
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
    // A block not laid out yet is laid out by Qt's layout here, as it is
    // shown; its width is kept from then on.
    const bool fresh = block.isValid() && block.layout()->lineCount() == 0;
    const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (block.isValid() && block.layout()->lineCount() > 0)
        record(block, fresh);
    return rect;
}

void TitleListLayout::layOut(const QTextBlock &block, qreal lineWidth)
{
    QTextLayout *layout = block.layout();
    // Every block laid out has its lines the width of the text less the
    // margins: Qt lays every block out again when that changes. Without
    // that width, the block is laid out by Qt's layout, as when it is shown.
    if (layout->lineCount() > 0)
        lineWidth = layout->lineAt(0).width();
    if (lineWidth < 0) {
        QPlainTextDocumentLayout::blockBoundingRect(block);
        record(block, true);
        return;
    }
    // What QPlainTextDocumentLayout does for a block, without its search
    // of the document for the widest line.
    QTextDocument *doc = document();
    const qreal margin = doc->documentMargin();
    layout->setTextOption(doc->defaultTextOption());
    qreal height = 0;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout->endLayout();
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
        // One line changed: laid out here, as Qt's layout would lay it out.
        if (first.isValid() && first.length() > 0) {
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
        if (eager)
            layOut(block, lineWidth);
        else
            block.setUserData(nullptr);
        if (block == last)
            break;
    }
    if (doc->lineCount() != linesBefore || widest() != wide)
        emit documentSizeChanged(documentSize());
}
