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
    : edit_(edit)
{
}

namespace {

// The editor's form of a character the widget holds or is given: paragraph
// and line breaks are line ends.
QChar editorForm(QChar c)
{
    return (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n') ? QChar(u'\r') : c;
}

} // namespace

void PlainTextControl::contentsChange(int position, int removed, int added)
{
    // Reading the whole document costs milliseconds in a long list, so a
    // keystroke only patches the cache; anything unexpected reads it again.
    const QTextDocument &document = *edit_.document();
    // The widget's positions are the text's, one unit a paragraph break; a
    // report that does not fit the text leaves the change unplaced.
    const qsizetype sizeBefore = document.characterCount() - 1 - added + removed;
    const bool fits = position >= 0 && removed >= 0 && position + removed <= sizeBefore
                      && (!valid_ || text_.size() == sizeBefore);
    changed_.add(fits ? ChangedSpan::edit(position, removed, sizeBefore) : ChangedSpan::everywhere());
    const bool made = making_ && making_->position == position && making_->removed == removed
                      && making_->text.size() == added;
    if (!valid_ || (added > maxIncrement && !made) || position < 0 || position + removed > text_.size()) {
        valid_ = false;
        return;
    }
    QString inserted;
    inserted.reserve(added);
    for (int i = 0; i < added; ++i) {
        const QChar c = editorForm(made ? making_->text[i] : document.characterAt(position + i));
        wide_ = wide_ || c.isSurrogate();
        inserted += c;
    }
    replaceWithRoom(text_, position, removed, inserted);
    valid_ = text_.size() == document.characterCount() - 1;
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
        replaceWithRoom(text_, 0, 0, edit_.document()->toRawText());
        wide_ = false;
        for (QChar &c : text_) {
            c = editorForm(c);
            wide_ = wide_ || c.isSurrogate();
        }
        valid_ = true;
    }
    return text_;
}

QString PlainTextControl::widgetForm(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == u'\r' || c == u'\n')
            c = QChar::ParagraphSeparator;
    }
    return out;
}

void PlainTextControl::setText(const QString &text)
{
    edit_.setPlainText(widgetForm(text));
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

int PlainTextControl::selStart() const
{
    return toCharacters(edit_.textCursor().selectionStart());
}

int PlainTextControl::selLength() const
{
    const QTextCursor cursor = edit_.textCursor();
    return toCharacters(cursor.selectionEnd()) - toCharacters(cursor.selectionStart());
}

void PlainTextControl::setSelection(int start, int length)
{
    const int from = toUtf16(std::max(0, start));
    const int to = toUtf16(std::max(0, start) + std::max(0, length));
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
}

void PlainTextControl::replaceRange(qsizetype position, qsizetype removed, const QString &text)
{
    QTextCursor cursor(edit_.document());
    cursor.setPosition(int(position));
    cursor.setPosition(int(position + removed), QTextCursor::KeepAnchor);
    const Edit edit{position, removed, text};
    making_ = &edit;
    cursor.insertText(widgetForm(text));
    making_ = nullptr;
}

int PlainTextControl::lineAt(int position) const
{
    const QTextBlock block = edit_.document()->findBlock(toUtf16(position));
    if (!block.isValid())
        return 0;
    // A long block is laid out when it is shown, which an edit's caret may
    // not have asked for yet.
    edit_.document()->documentLayout()->blockBoundingRect(block);
    int inBlock = 0;
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0)
        inBlock = layout->lineForTextPosition(toUtf16(position) - block.position()).lineNumber();
    return block.firstLineNumber() + std::max(0, inBlock);
}

int PlainTextControl::positionAt(int x, int y) const
{
    return toCharacters(edit_.cursorForPosition(QPoint(x, y)).position());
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
