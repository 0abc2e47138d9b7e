#include "titles/PlainTextControl.h"

#include "platform/Text.h"
#include "titles/BlockRecord.h"

#include <QPlainTextEdit>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>

PlainTextControl::PlainTextControl(QPlainTextEdit &edit)
    : edit_(edit), widgetSize_(edit.document()->characterCount() - 1)
{
}

namespace {

// The editor's form of a character the widget holds or is given: paragraph
// and line breaks are line ends.
QChar editorForm(QChar c)
{
    return (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n') ? QChar(u'\r') : c;
}

// The widget's form of a text an edit puts in: line ends as paragraph
// breaks, a long line whole until piece() cuts it.
QString widgetForm(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == u'\r' || c == u'\n')
            c = QChar::ParagraphSeparator;
    }
    return out;
}

} // namespace

bool PlainTextControl::contentsChange(int position, int removed, int added)
{
    // Qt may count the document's closing paragraph break in what a change
    // removed or added: the sizes before and after tell what it did.
    const qsizetype before = std::exchange(widgetSize_, edit_.document()->characterCount() - 1);
    if (givingWhole_) {
        valid_ = false;
        changed_.add(ChangedSpan::everywhere());
        return true;
    }
    const qsizetype from = std::clamp<qsizetype>(position, 0, before);
    const qsizetype gone = std::clamp<qsizetype>(removed, 0, before - from);
    const qsizetype came = widgetSize_ - (before - gone);
    if (position < 0 || came < 0 || came > added) {
        // A report that does not fit the text leaves the change unplaced:
        // the blocks are read whole.
        readAllBreaks();
        valid_ = false;
        changed_.add(ChangedSpan::everywhere());
        touch(0, widgetSize_ - breaks_.count(), 0);
        return true;
    }
    const qsizetype textBefore = before - breaks_.count();
    const SoftBreaks::Edit edit = breaks_.follow(from, gone, came);
    const qsizetype breaksKept = breaks_.count();
    remark(from, came);
    if (piecing_)
        return false; // the breaks alone moved
    const qsizetype textCame = came - (breaks_.count() - breaksKept);
    const bool cached = valid_ && text_.size() == textBefore;
    QString inserted;
    if (cached) {
        // Qt tells of a whole paragraph where an input method composes,
        // which it may leave as it was.
        inserted = textIn(from, came);
        if (QStringView(text_).sliced(edit.position, edit.removed) == inserted)
            return false;
    }
    touch(edit.position, edit.position + textCame, textCame - edit.removed);
    changed_.add(!valid_ || cached ? ChangedSpan::edit(edit.position, edit.removed, textBefore)
                                   : ChangedSpan::everywhere());
    if (!cached) {
        valid_ = false;
        return true;
    }
    wide_ = wide_ || std::any_of(inserted.cbegin(), inserted.cend(), [](QChar c) { return c.isSurrogate(); });
    replaceWithRoom(text_, edit.position, edit.removed, inserted);
    return true;
}

void PlainTextControl::remark(qsizetype from, qsizetype count)
{
    // The start of the block the change begins in lies before it, so its
    // mark is what the breaks held there; but Qt keeps the record of the
    // second of two blocks it joins when the first is empty.
    const QTextBlock begun = edit_.document()->findBlock(int(from));
    BlockRecord::setContinues(begun, begun.position() > 0 && breaks_.isBreak(begun.position() - 1));
    // The blocks that begin inside the change are read as they are marked:
    // one that a separator the change put in begins has no record, a line
    // end (what every separator typed, pasted or committed is); one with a
    // record began before the change (Qt told of more than it changed) or
    // at a cut piece() made and marked.
    readBreaks(from, count);
}

QString PlainTextControl::textIn(qsizetype from, qsizetype count) const
{
    QString text;
    text.reserve(count);
    const qsizetype to = from + count;
    for (QTextBlock block = edit_.document()->findBlock(int(from)); block.isValid() && block.position() < to;
         block = block.next()) {
        const qsizetype start = std::max<qsizetype>(from, block.position());
        const qsizetype end = std::min<qsizetype>(to, block.position() + block.length() - 1);
        text += QStringView(block.text()).sliced(start - block.position(), end - start);
        if (end < to && !BlockRecord::continues(block.next()))
            text += u'\r';
    }
    for (QChar &c : text)
        c = editorForm(c);
    return text;
}

void PlainTextControl::readBreaks(qsizetype from, qsizetype count)
{
    const QTextDocument &document = *edit_.document();
    for (QTextBlock block = document.findBlock(int(from)).next(); block.isValid() && block.position() <= from + count;
         block = block.next()) {
        if (BlockRecord::continues(block))
            breaks_.add(block.position() - 1);
    }
}

void PlainTextControl::readAllBreaks()
{
    breaks_.clear();
    readBreaks(0, widgetSize_);
}

void PlainTextControl::touch(qsizetype from, qsizetype to, qsizetype moved)
{
    if (touched_) {
        // What an earlier edit touched after this one moved with it.
        const qsizetype earlier = touched_->to > from ? std::max(from, touched_->to + moved) : touched_->to;
        from = std::min(from, touched_->from);
        to = std::max(to, earlier);
    }
    touched_ = Span{from, to};
}

QString PlainTextControl::giveWhole(const QString &text)
{
    givingWhole_ = true;
    valid_ = false;
    touched_.reset();
    return breaks_.widgetForm(text);
}

void PlainTextControl::wholeGiven()
{
    givingWhole_ = false;
    valid_ = false;
    const QTextDocument &document = *edit_.document();
    for (qsizetype i = 0; i < breaks_.count(); ++i)
        BlockRecord::setContinues(document.findBlock(int(breaks_.widgetAt(i)) + 1), true);
}

void PlainTextControl::piece()
{
    if (!touched_)
        return;
    const Span span = *std::exchange(touched_, std::nullopt);
    QTextDocument &document = *edit_.document();
    // The paragraphs the edits touched and one on either side, where an
    // empty one may stand beside a break.
    QTextBlock first = document.findBlock(int(breaks_.toWidget(span.from)));
    if (!first.isValid())
        first = document.lastBlock();
    if (first.previous().isValid())
        first = first.previous();
    QTextBlock block = document.findBlock(int(breaks_.toWidget(span.to)));
    if (!block.isValid())
        block = document.lastBlock();
    if (block.next().isValid())
        block = block.next();
    piecing_ = true;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // From the end, so that each block still stands where it was found; one
    // that joins the one before is looked at again whole.
    const int stop = first.position();
    while (block.isValid()) {
        const int start = block.position();
        if (settle(cursor, block))
            block = document.findBlock(start - 1);
        else
            block = start > stop ? block.previous() : QTextBlock();
    }
    cursor.endEditBlock();
    piecing_ = false;
}

bool PlainTextControl::settle(QTextCursor &cursor, const QTextBlock &block)
{
    if (BlockRecord::continues(block)) {
        const QTextBlock previous = block.previous();
        const qsizetype end = previous.length() - 1;
        if (block.length() == 1 || end == 0 || !SoftBreaks::breaksAt(previous.text() + block.text().left(4), end)) {
            // The two join, as one paragraph; Qt keeps the second's record
            // when the first is empty.
            const bool continues = BlockRecord::continues(previous);
            cursor.setPosition(block.position() - 1);
            cursor.deleteChar();
            BlockRecord::setContinues(cursor.block(), continues);
            return true;
        }
    }
    if (block.length() - 1 <= SoftBreaks::overlong)
        return false;
    const std::vector<qsizetype> cuts = SoftBreaks::cuts(block.text());
    const int start = block.position();
    for (auto at = cuts.rbegin(); at != cuts.rend(); ++at) {
        cursor.setPosition(start + int(*at));
        cursor.insertText(QString(QChar::ParagraphSeparator));
        BlockRecord::setContinues(cursor.block(), true);
    }
    return false;
}

int PlainTextControl::length() const
{
    const QString current = text(); // brings the cache up to date
    return wide_ ? Text::length(current) : int(current.size());
}

QString PlainTextControl::text() const
{
    if (!valid_) {
        text_.clear();
        replaceWithRoom(text_, 0, 0, breaks_.textOf(edit_.document()->toRawText()));
        wide_ = false;
        for (QChar &c : text_) {
            c = editorForm(c);
            wide_ = wide_ || c.isSurrogate();
        }
        valid_ = true;
    }
    return text_;
}

void PlainTextControl::setText(const QString &text)
{
    const QString form = giveWhole(text);
    edit_.setPlainText(form);
    wholeGiven();
    if (wholeSet_)
        wholeSet_();
}

int PlainTextControl::toCharacters(int utf16) const
{
    const QString &all = text();
    return wide_ ? Text::charPosition(all, utf16) : utf16;
}

int PlainTextControl::toUtf16(int characters) const
{
    const QString &all = text();
    const int position = wide_ ? Text::utf16Index(all, characters) : characters;
    return std::clamp(position, 0, int(all.size()));
}

int PlainTextControl::fromWidget(int position) const
{
    return toCharacters(int(breaks_.toText(position)));
}

int PlainTextControl::toWidget(int characters) const
{
    return int(breaks_.toWidget(toUtf16(characters)));
}

int PlainTextControl::selStart() const
{
    return fromWidget(edit_.textCursor().selectionStart());
}

int PlainTextControl::selLength() const
{
    const QTextCursor cursor = edit_.textCursor();
    return fromWidget(cursor.selectionEnd()) - fromWidget(cursor.selectionStart());
}

void PlainTextControl::setSelection(int start, int length)
{
    const int from = toWidget(std::max(0, start));
    const int to = toWidget(std::max(0, start) + std::max(0, length));
    QTextCursor cursor = edit_.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit_.setTextCursor(cursor);
}

void PlainTextControl::replaceSelection(const QString &text)
{
    QTextCursor cursor = edit_.textCursor();
    cursor.insertText(widgetForm(text));
    edit_.setTextCursor(cursor);
    piece();
}

void PlainTextControl::replaceRange(qsizetype position, qsizetype removed, const QString &text)
{
    // The widget's Backspace takes a surrogate pair whole only when one edit
    // put both halves in: a range that begins or ends between the two
    // halves of one takes in the half beside it.
    PlainTextControl::text(); // the cache up to date, no copy of it kept
    qsizetype from = position;
    qsizetype to = position + removed;
    QString inserted = text;
    if (from > 0 && text_.at(from - 1).isHighSurrogate())
        inserted.prepend(text_.at(--from));
    if (to < text_.size() && text_.at(to).isLowSurrogate())
        inserted.append(text_.at(to++));
    QTextCursor cursor(edit_.document());
    cursor.setPosition(int(breaks_.toWidget(from)));
    cursor.setPosition(int(breaks_.toWidget(to)), QTextCursor::KeepAnchor);
    cursor.insertText(widgetForm(inserted));
    piece();
}

int PlainTextControl::lineAt(int position) const
{
    const int widget = toWidget(position);
    const QTextBlock block = edit_.document()->findBlock(widget);
    if (!block.isValid())
        return 0;
    // A long block is laid out when it is shown, which an edit's caret may
    // not have asked for yet.
    edit_.document()->documentLayout()->blockBoundingRect(block);
    int inBlock = 0;
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0)
        inBlock = layout->lineForTextPosition(widget - block.position()).lineNumber();
    return block.firstLineNumber() + std::max(0, inBlock);
}

int PlainTextControl::positionAt(int x, int y) const
{
    return fromWidget(edit_.cursorForPosition(QPoint(x, y)).position());
}

int PlainTextControl::topLine() const
{
    return edit_.verticalScrollBar()->value();
}

void PlainTextControl::setTopLine(int line)
{
    edit_.verticalScrollBar()->setValue(line);
}

int PlainTextControl::heightPixels() const
{
    return edit_.viewport()->height();
}

int PlainTextControl::lineHeight() const
{
    return edit_.fontMetrics().lineSpacing();
}

ChangedSpan PlainTextControl::takeChanged()
{
    return std::exchange(changed_, ChangedSpan::none());
}

void PlainTextControl::takeFocus()
{
    edit_.setFocus();
}

bool PlainTextControl::composing() const
{
    const QTextLayout *layout = edit_.textCursor().block().layout();
    return layout && !layout->preeditAreaText().isEmpty();
}
