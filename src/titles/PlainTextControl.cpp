#include "titles/PlainTextControl.h"

#include "platform/Text.h"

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
    if (piecing_)
        return false;
    if (givingWhole_) {
        valid_ = false;
        changed_.add(ChangedSpan::everywhere());
        return true;
    }
    Change change;
    change.from = std::clamp<qsizetype>(position, 0, before);
    change.gone = std::clamp<qsizetype>(removed, 0, before - change.from);
    change.came = widgetSize_ - (before - change.gone);
    // A report that does not fit the text leaves the change unplaced.
    const bool fits = position >= 0 && change.came >= 0 && change.came <= added;
    const qsizetype textBefore = before - breaks_.count();
    const bool cached = valid_ && text_.size() == textBefore;
    // Qt tells of a whole paragraph where an input method composes, which
    // may hold a break between pieces that stays: where the change holds
    // one, it is narrowed to what differs. An edit of this control's own is
    // told as it is.
    if (fits && cached && !making_ && breaks_.anyIn(change.from, change.gone))
        narrow(change);
    if (fits && change.gone == 0 && change.came == 0)
        return false;
    const SoftBreaks::Edit edit = breaks_.follow(change.from, change.gone, std::max<qsizetype>(change.came, 0));
    touch(edit.position, edit.position + change.came, change.came - edit.removed);
    changed_.add(fits && (!valid_ || cached) ? ChangedSpan::edit(edit.position, edit.removed, textBefore)
                                             : ChangedSpan::everywhere());
    // Reading the whole document costs milliseconds in a long list, so a
    // keystroke only patches the cache; anything unexpected reads it again,
    // at once when there are breaks, which the next change is read against.
    const bool made = making_ && making_->position == edit.position && making_->removed == edit.removed
                      && making_->text.size() == change.came;
    if (!cached || !fits || (change.came > maxIncrement && !made)) {
        valid_ = false;
        if (!breaks_.empty())
            text();
        return true;
    }
    QString inserted;
    inserted.reserve(change.came);
    for (qsizetype i = 0; i < change.came; ++i) {
        const QChar c = editorForm(made ? making_->text[i] : document.characterAt(int(change.from + i)));
        wide_ = wide_ || c.isSurrogate();
        inserted += c;
    }
    replaceWithRoom(text_, edit.position, edit.removed, inserted);
    return true;
}

void PlainTextControl::narrow(Change &change) const
{
    // The widget's character now against the text's, or the break, that
    // stood at a widget position before.
    const QTextDocument &document = *edit_.document();
    const auto same = [&](qsizetype before, qsizetype now) {
        const QChar c = document.characterAt(int(now));
        return breaks_.isBreak(before) ? c == QChar::ParagraphSeparator
                                       : editorForm(c) == text_[breaks_.toText(before)];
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
    QTextBlock block = document.findBlock(int(breaks_.toWidget(span.from)));
    if (block.previous().isValid())
        block = block.previous();
    QTextBlock last = document.findBlock(int(breaks_.toWidget(span.to)));
    if (last.next().isValid())
        last = last.next();
    // Widget positions to put a break before, or to take the break at out.
    struct Step {
        qsizetype at;
        bool cut;
    };
    std::vector<Step> steps;
    for (; block.isValid(); block = block.next()) {
        const qsizetype start = block.position();
        if (block.length() - 1 > SoftBreaks::overlong) {
            for (const qsizetype cut : SoftBreaks::cuts(block.text()))
                steps.push_back({start + cut, true});
        } else if (block.length() == 1 && start > 0 && breaks_.isBreak(start - 1)) {
            steps.push_back({start - 1, false});
        } else if (block.length() == 1 && breaks_.isBreak(start)) {
            steps.push_back({start, false});
        }
        if (block == last)
            break;
    }
    if (steps.empty())
        return;
    // From the end, so that each position still stands where it was found.
    piecing_ = true;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        cursor.setPosition(int(step->at));
        if (step->cut) {
            breaks_.add({breaks_.toText(step->at)});
            cursor.insertText(QString(QChar::ParagraphSeparator));
        } else {
            breaks_.remove(step->at);
            cursor.deleteChar();
        }
    }
    cursor.endEditBlock();
    piecing_ = false;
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
    QTextCursor cursor(edit_.document());
    cursor.setPosition(int(breaks_.toWidget(position)));
    cursor.setPosition(int(breaks_.toWidget(position + removed)), QTextCursor::KeepAnchor);
    const Edit edit{position, removed, text};
    making_ = &edit;
    cursor.insertText(widgetForm(text));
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
