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
    const QTextDocument &document = *edit_.document();
    const qsizetype before = std::exchange(widgetSize_, document.characterCount() - 1);
    if (givingWhole_) {
        valid_ = false;
        changed_.add(ChangedSpan::everywhere());
        return true;
    }
    Change change;
    change.from = std::clamp<qsizetype>(position, 0, before);
    change.gone = std::clamp<qsizetype>(removed, 0, before - change.from);
    change.came = widgetSize_ - (before - change.gone);
    if (position < 0 || change.came < 0 || change.came > added) {
        // A report that does not fit the text leaves the change unplaced:
        // the widget is read whole.
        readAllBreaks();
        valid_ = false;
        changed_.add(ChangedSpan::everywhere());
        touch(0, widgetSize_ - breaks_.count(), 0);
        if (!breaks_.empty())
            text();
        return true;
    }
    const qsizetype textBefore = before - breaks_.count();
    const bool cached = valid_ && text_.size() == textBefore;
    // Qt tells of a whole paragraph where an input method composes, which
    // may hold a break between pieces that stays: where the change holds
    // one, it is narrowed to what differs. An edit of this control's own is
    // told as it is.
    if (cached && !making_ && !piecing_ && breaks_.anyIn(change.from, change.gone))
        narrow(change);
    if (change.gone == 0 && change.came == 0)
        return false;
    const SoftBreaks::Edit edit = breaks_.follow(change.from, change.gone, change.came);
    // Qt keeps the record of the second of two blocks it joins when the
    // first is empty: the block the change begins in continues what it did.
    const QTextBlock begun = document.findBlock(int(change.from));
    BlockRecord::setContinues(begun, begun.position() > 0 && breaks_.isBreak(begun.position() - 1));
    const qsizetype breaksBefore = breaks_.count();
    readBreaks(change.from, change.came);
    const qsizetype came = change.came - (breaks_.count() - breaksBefore);
    if (piecing_)
        return false; // the breaks alone moved
    touch(edit.position, edit.position + came, came - edit.removed);
    changed_.add(!valid_ || cached ? ChangedSpan::edit(edit.position, edit.removed, textBefore)
                                   : ChangedSpan::everywhere());
    // Reading the whole document costs milliseconds in a long list, so a
    // keystroke only patches the cache; anything unexpected reads it again,
    // at once when there are breaks, which the next change is read against.
    const bool made = making_ && making_->position == edit.position && making_->removed == edit.removed
                      && making_->text.size() == came;
    if (!cached || (came > maxIncrement && !made)) {
        valid_ = false;
        if (!breaks_.empty())
            text();
        return true;
    }
    QString inserted;
    inserted.reserve(came);
    for (qsizetype i = 0; i < change.came; ++i) {
        if (!made && breaks_.isBreak(change.from + i))
            continue;
        const QChar c = editorForm(made ? making_->text[inserted.size()] : document.characterAt(int(change.from + i)));
        wide_ = wide_ || c.isSurrogate();
        inserted += c;
    }
    replaceWithRoom(text_, edit.position, edit.removed, inserted);
    return true;
}

bool PlainTextControl::breakAt(qsizetype widget) const
{
    const QTextDocument &document = *edit_.document();
    return document.characterAt(int(widget)) == QChar::ParagraphSeparator
           && BlockRecord::continues(document.findBlock(int(widget) + 1));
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

void PlainTextControl::narrow(Change &change) const
{
    // The widget's character now against the text's, or the break, that
    // stood at a widget position before: a break is the same only as a break.
    const QTextDocument &document = *edit_.document();
    const auto same = [&](qsizetype before, qsizetype now) {
        const bool was = breaks_.isBreak(before);
        if (was || breakAt(now))
            return was && breakAt(now);
        return editorForm(document.characterAt(int(now))) == text_[breaks_.toText(before)];
    };
    qsizetype prefix = 0;
    while (prefix < change.gone && prefix < change.came && same(change.from + prefix, change.from + prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < change.gone - prefix && suffix < change.came - prefix
           && same(change.from + change.gone - 1 - suffix, change.from + change.came - 1 - suffix))
        ++suffix;
    change.from += prefix;
    change.gone -= prefix + suffix;
    change.came -= prefix + suffix;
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
    if (!breaks_.empty())
        text(); // the next change is read against it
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
    const Edit edit{from, to - from, inserted};
    making_ = &edit;
    cursor.insertText(widgetForm(inserted));
    making_ = nullptr;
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
