#include "titles/EditTitle.h"

#include "platform/Guarded.h"
#include "platform/KeyText.h"
#include "platform/Text.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "titles/BlockRecord.h"
#include "titles/TitleListFill.h"
#include "titles/TitleListLayout.h"
#include "titles/TitleListText.h"

#include <QAbstractTextDocumentLayout>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Whether the widget takes a key's text in as typed, replacing the character
// after the caret in overwrite mode.
bool typesText(const QKeyEvent &event)
{
    return KeyText::types(event.text(), event.modifiers());
}

} // namespace

EditTitle::EditTitle(QWidget *parent)
    : QPlainTextEdit(parent)
    , TitleListEditor(control_)
    , control_(*this)
{
    // A document of its own, on the layout that lays out only what changed.
    auto *titles = new QTextDocument(this);
    titles->setDocumentLayout(new TitleListLayout(titles));
    setDocument(titles);
    titles->setDefaultFont(font());
    setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChange, this, &EditTitle::contentsChanged);
    pieceTimer_.setSingleShot(true);
    pieceTimer_.setInterval(0);
    connect(&pieceTimer_, &QTimer::timeout, this, [this] { guard("Piece", [this] { control_.piece(); }); });
    connect(this, &QPlainTextEdit::textChanged, this, &EditTitle::textChangedByWidget);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &EditTitle::selectionMaybeChanged);
    connect(this, &QPlainTextEdit::selectionChanged, this, &EditTitle::selectionMaybeChanged);
    control_.setWholeSet([this] { selectionMaybeChanged(); });
    AddMenuHandler(QStringLiteral("EditUndo"), [this] { return EditUndo_Action(); });
    AddMenuHandler(QStringLiteral("EditRedo"), [this] { return EditRedo_Action(); });
    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return EditSelectAll_Action(); });
    AddMenuHandler(QStringLiteral("EditSelectTitle"), [this] { return EditSelectTitle_Action(); });
    // The widget's own editing commands; what they change is processed as
    // the user's edit.
    AddMenuHandler(QStringLiteral("EditCut"), [this] { cut(); return true; });
    AddMenuHandler(QStringLiteral("EditCopy"), [this] { copy(); return true; });
    AddMenuHandler(QStringLiteral("EditPaste"), [this] { control_.piece(); paste(); return true; });
    AddMenuHandler(QStringLiteral("EditClear"), [this] { textCursor().removeSelectedText(); return true; });
}

void EditTitle::fillText(const QString &text)
{
    if (!TitleListFill::worthSlicing(text)) {
        control_.setText(text);
        return;
    }
    delete fill_;
    changeignore = true;
    fill_ = new TitleListFill(*this, control_.giveWhole(text), [this] { filled(); });
}

void EditTitle::whenFilled(const std::function<void()> &step)
{
    if (fill_)
        whenFilled_.push_back(step);
    else
        step();
}

void EditTitle::filled()
{
    fill_->deleteLater();
    fill_ = nullptr;
    control_.wholeGiven();
    changeignore = false;
    textPending_ = false;
    guard("TextChange", [this] { Event_TextChange(); });
    deliverSelection();
    // The steps ran inside the window's Open event before: they run from
    // the event loop now, so no failure may leave them either.
    for (const std::function<void()> &step : std::exchange(whenFilled_, {}))
        guard("Filled", step);
    Menu::instance().requestEnablingPass();
}

void EditTitle::setTextSize(int points)
{
    QFont sized = font();
    sized.setPointSize(points);
    setFont(sized);
}

void EditTitle::Event_EnableMenuItems()
{
    TitleListEditor::Event_EnableMenuItems();
    // Paste is offered whatever the clipboard holds, as the keys are: asking
    // the clipboard at every pass would cost each keystroke a round trip.
    EditPaste()->setEnabled(true);
    if (textCursor().hasSelection()) {
        EditCut()->setEnabled(true);
        EditCopy()->setEnabled(true);
        EditClear()->setEnabled(true);
    }
}

void EditTitle::guard(const char *place, const std::function<void()> &handler)
{
    guarded(seriousErrorMessage(QStringLiteral("EditTitle.") + QLatin1String(place)), handler);
}

void EditTitle::contentsChanged(int position, int removed, int added)
{
    if (control_.contentsChange(position, removed, added))
        textPending_ = true;
    if (control_.pieceDue())
        pieceTimer_.start();
}

void EditTitle::textChangedByWidget()
{
    // A text given whole is processed once it is: an edit the processing
    // makes (the control-character filter) would not be read into it.
    if (!textPending_ || control_.givingWhole())
        return;
    textPending_ = false;
    guard("TextChange", [this] { Event_TextChange(); });
    deliverSelection();
}

void EditTitle::selectionMaybeChanged()
{
    if (control_.givingWhole())
        return;
    // The widget may tell of the moved cursor before the edit that moved it:
    // the text change is processed first.
    if (textPending_)
        textChangedByWidget();
    else
        deliverSelection();
}

void EditTitle::deliverSelection()
{
    // Changes the editor makes itself are not processed, and they do not
    // count as delivered, so the user's change around them still arrives.
    if (changeignore)
        return;
    const int start = control_.selStart();
    const int length = control_.selLength();
    if (start == deliveredStart_ && length == deliveredLength_)
        return;
    deliveredStart_ = start;
    deliveredLength_ = length;
    guard("SelChange", [this] { Event_SelChange(); });
}

void EditTitle::selectionRestored()
{
    deliveredStart_ = control_.selStart();
    deliveredLength_ = control_.selLength();
}

bool EditTitle::event(QEvent *event)
{
    // The widget claims Ctrl+Z and the like for its own undo, which is off:
    // the keys of the menu items this control serves go to the menu bar.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const MenuItem *item = Menu::instance().itemWithShortcut(QKeySequence(key->keyCombination()));
        if (item && hasMenuHandler(item->name())) {
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void EditTitle::keyPressEvent(QKeyEvent *event)
{
    bool consumed = false;
    guard("KeyDown", [&] { consumed = Event_KeyDown(event->text()); });
    if (consumed)
        event->accept();
    else if (typesText(*event) && textCursor().hasSelection())
        guard("KeyDown", [&] { typeOverSelection([&] { keyAcrossPieces(event); }); });
    else
        keyAcrossPieces(event);
}

void EditTitle::keyAcrossPieces(QKeyEvent *event)
{
    // A key acts on settled pieces: none empty, none beginning inside a
    // grapheme cluster, so that one paragraph would take the same.
    control_.piece();
    const SoftBreaks &breaks = control_.breaks();
    // A selection of breaks alone holds no text: the key acts at a caret,
    // as where one paragraph has nothing selected.
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() && breaks.toText(cursor.anchor()) == breaks.toText(cursor.position())) {
        cursor.setPosition(cursor.position());
        setTextCursor(cursor);
    }
    if ((!breaks.empty() && wordAcrossPieces(event)) || pageAcrossLines(event)) {
        event->accept();
        return;
    }
    const int before = cursor.position();
    if (!cursor.hasSelection()) {
        int at = before;
        // A character typed over another at a piece's end would go in
        // beside it: the widget overwrites nothing at a paragraph's end.
        const bool overwrites = overwriteMode() && typesText(*event);
        if (event->key() == Qt::Key_Backspace) {
            while (at > 0 && breaks.isBreak(at - 1))
                --at;
        } else if (event->key() == Qt::Key_Delete || overwrites) {
            while (breaks.isBreak(at))
                ++at;
        }
        if (at != before) {
            cursor.setPosition(at);
            setTextCursor(cursor);
        }
    }
    if (deleteToClusterEdge(event)) {
        event->accept();
        return;
    }
    const QTextCursor start = textCursor();
    const int revision = document()->revision();
    QPlainTextEdit::keyPressEvent(event);
    // Qt's move by a line may put the caret outside the text beside long
    // emoji sequences joined by zero-width joiners, where the next edit
    // would end the program: the editor makes that move itself then.
    const bool lineDown = event == QKeySequence::MoveToNextLine || event == QKeySequence::SelectNextLine;
    const bool lineUp = event == QKeySequence::MoveToPreviousLine || event == QKeySequence::SelectPreviousLine;
    const int reached = textCursor().position();
    if ((lineDown || lineUp) && (reached < 0 || reached >= document()->characterCount())) {
        setTextCursor(start);
        moveByLines(start, lineDown,
                    event == QKeySequence::SelectNextLine || event == QKeySequence::SelectPreviousLine, false);
        return;
    }
    const bool step = event == QKeySequence::MoveToNextChar || event == QKeySequence::MoveToPreviousChar
                      || event == QKeySequence::SelectNextChar || event == QKeySequence::SelectPreviousChar;
    const int after = textCursor().position();
    if (step && after != before && breaks.toText(after) == breaks.toText(before))
        QPlainTextEdit::keyPressEvent(event);
    // A move (no edit) that the widget's layout stopped inside a character
    // or a cluster goes on to its edge, the anchor kept when selecting, the
    // place across the lines kept by a move up or down.
    QTextCursor moved = textCursor();
    const int ended = moved.position();
    if (document()->revision() != revision || ended == start.position())
        return;
    const int stop = caretStop(ended, ended > start.position());
    if (stop == ended)
        return;
    const int x = moved.verticalMovementX();
    moved.setPosition(stop, moved.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    if (lineDown || lineUp)
        moved.setVerticalMovementX(x);
    setTextCursor(moved);
}

bool EditTitle::deleteToClusterEdge(QKeyEvent *event)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return false;
    // As far as the widget's own deletion would reach.
    const bool typesOver = overwriteMode() && typesText(*event) && !cursor.atBlockEnd();
    QTextCursor::MoveOperation reach = QTextCursor::NextCharacter;
    if (event == QKeySequence::DeleteEndOfWord)
        reach = QTextCursor::NextWord;
    else if (event == QKeySequence::DeleteStartOfWord)
        reach = QTextCursor::PreviousWord;
    else if (event != QKeySequence::Delete && !typesOver)
        return false;
    QTextCursor deleted = cursor;
    deleted.movePosition(reach, QTextCursor::KeepAnchor);
    const int reached = deleted.position();
    const int stop = caretStop(reached, reached > cursor.position());
    if (stop == reached)
        return false;
    deleted.setPosition(stop, QTextCursor::KeepAnchor);
    if (typesOver)
        deleted.insertText(event->text());
    else
        deleted.removeSelectedText();
    setTextCursor(deleted);
    ensureCursorVisible();
    return true;
}

int EditTitle::caretStop(int position, bool forward) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return position;
    const int inBlock = position - block.position();
    return block.position() + int(SoftBreaks::caretStop(block.text(), inBlock, forward));
}

namespace {

// Where a move by a word from a text index ends in the line of text between
// lineStart and lineEnd, as the widget moves in one paragraph. Its rules
// look at one character at a time, so a stretch of the line around the
// index tells, grown until the move ends inside it.
qsizetype wordStep(const QString &text, qsizetype at, qsizetype lineStart, qsizetype lineEnd, bool forward)
{
    for (qsizetype reach = 256;; reach *= 2) {
        qsizetype from = forward ? at : std::max(lineStart, at - reach);
        qsizetype to = forward ? std::min(lineEnd, at + reach) : at;
        if (from > lineStart && text[from].isLowSurrogate())
            --from;
        if (to < lineEnd && text[to].isLowSurrogate())
            ++to;
        QTextLayout layout(text.mid(from, to - from));
        const int inside = int(at - from);
        const qsizetype end = from + (forward ? layout.nextCursorPosition(inside, QTextLayout::SkipWords)
                                              : layout.previousCursorPosition(inside, QTextLayout::SkipWords));
        if (forward ? end < to || to == lineEnd : end > from || from == lineStart)
            return end;
    }
}

} // namespace

bool EditTitle::wordAcrossPieces(QKeyEvent *event)
{
    const bool forward = event == QKeySequence::MoveToNextWord || event == QKeySequence::SelectNextWord
                         || event == QKeySequence::DeleteEndOfWord;
    const bool backward = event == QKeySequence::MoveToPreviousWord || event == QKeySequence::SelectPreviousWord
                          || event == QKeySequence::DeleteStartOfWord;
    const bool deletes = event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord;
    const bool moves = event == QKeySequence::MoveToNextWord || event == QKeySequence::MoveToPreviousWord;
    QTextCursor cursor = textCursor();
    if ((!forward && !backward) || (deletes && cursor.hasSelection()))
        return false;
    // The caret's line, when it is in pieces; over its end the widget moves.
    QTextBlock first = cursor.block();
    QTextBlock last = first;
    while (BlockRecord::continues(first))
        first = first.previous();
    while (last.next().isValid() && BlockRecord::continues(last.next()))
        last = last.next();
    const int start = first.position();
    const int end = last.position() + last.length() - 1;
    const int at = cursor.position();
    if (first == last || (forward ? at >= end : at <= start))
        return false;
    const SoftBreaks &breaks = control_.breaks();
    const qsizetype to = wordStep(control_.text(), breaks.toText(at), breaks.toText(start), breaks.toText(end), forward);
    cursor.setPosition(caretStop(int(breaks.toWidget(to)), forward), moves ? QTextCursor::MoveAnchor : QTextCursor::KeepAnchor);
    if (deletes)
        cursor.removeSelectedText();
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

namespace {

// A line of the layout: a block's line, as the view shows it.
struct ShownLine {
    QTextBlock block;
    int index = 0;

    // The block's lines, laid out first if it is not yet.
    static int count(const QTextBlock &block)
    {
        block.document()->documentLayout()->blockBoundingRect(block);
        return block.layout() ? block.layout()->lineCount() : 0;
    }
    QTextLine line() const { return block.layout()->lineAt(index); }
    // The line after or before this one, the blocks hidden left out; an
    // invalid block when there is none.
    ShownLine next(bool down) const
    {
        if (down && index + 1 < count(block))
            return {block, index + 1};
        if (!down && index > 0)
            return {block, index - 1};
        QTextBlock other = down ? block.next() : block.previous();
        while (other.isValid() && count(other) == 0)
            other = down ? other.next() : other.previous();
        return {other, other.isValid() && !down ? count(other) - 1 : 0};
    }
};

} // namespace

bool EditTitle::pageAcrossLines(QKeyEvent *event)
{
    const bool select = event == QKeySequence::SelectNextPage || event == QKeySequence::SelectPreviousPage;
    const bool down = event == QKeySequence::MoveToNextPage || event == QKeySequence::SelectNextPage;
    if (!down && !select && event != QKeySequence::MoveToPreviousPage)
        return false;
    moveByLines(textCursor(), down, select, true);
    return true;
}

void EditTitle::moveByLines(QTextCursor cursor, bool down, bool select, bool page)
{
    ShownLine at{cursor.block(), 0};
    const int inBlock = std::clamp(cursor.position() - at.block.position(), 0, std::max(0, at.block.length() - 1));
    if (ShownLine::count(at.block) == 0)
        return; // nothing laid out to move by
    at.index = std::max(0, at.block.layout()->lineForTextPosition(inBlock).lineNumber());
    // The caret keeps the place across the lines it was given by a move up
    // or down, as Qt's moves keep it.
    const int x = cursor.verticalMovementX() >= 0 ? cursor.verticalMovementX()
                                                  : int(std::lround(at.line().cursorToX(inBlock)));
    const qreal height = page ? viewport()->height() : 0;
    qreal travelled = 0;
    int lines = 0;
    for (ShownLine step = at.next(down); step.block.isValid(); step = step.next(down)) {
        const qreal next = std::max<qreal>(1, step.line().height());
        if (lines > 0 && travelled + next > height)
            break;
        travelled += next;
        at = step;
        ++lines;
    }
    int position = cursor.position();
    if (lines > 0) {
        // Where the line puts the x, held to the line and to a place a caret
        // may stand.
        const QTextLine line = at.line();
        const QTextLayout *layout = at.block.layout();
        const int last = at.block.length() - 1;
        int in = std::clamp(line.xToCursor(x), line.textStart(), line.textStart() + line.textLength());
        in = std::clamp(in, 0, last);
        if (!layout->isValidCursorPosition(in))
            in = std::clamp(layout->previousCursorPosition(in), 0, last);
        position = at.block.position() + in;
    } else if (page) {
        position = down ? document()->characterCount() - 1 : 0;
    }
    cursor.setPosition(caretStop(std::clamp(position, 0, document()->characterCount() - 1), down),
                       select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    cursor.setVerticalMovementX(x);
    if (page) {
        QScrollBar *scroll = verticalScrollBar();
        scroll->setValue(scroll->value() + (down ? lines : -lines));
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

void EditTitle::inputMethodEvent(QInputMethodEvent *event)
{
    // Pieces are settled as before a key, unless a composition stands in one.
    if (textCursor().block().layout()->preeditAreaText().isEmpty()) {
        control_.piece();
        // A composition or a commit begun over a selection takes its place.
        if (textCursor().hasSelection()
            && (!event->commitString().isEmpty() || !event->preeditString().isEmpty()))
            guard("InputMethod", [this] { typingOverSelection(); });
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void EditTitle::dropEvent(QDropEvent *event)
{
    control_.piece();
    QPlainTextEdit::dropEvent(event);
}

QMimeData *EditTitle::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const SoftBreaks &breaks = control_.breaks();
    if (!breaks.anyIn(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()))
        return QPlainTextEdit::createMimeDataFromSelection();
    const qsizetype from = breaks.toText(cursor.selectionStart());
    const qsizetype to = breaks.toText(cursor.selectionEnd());
    // As the widget gives its plain text: line ends as LF, no-break spaces
    // as spaces.
    QString text = Text::toLF(control_.text().mid(from, to - from));
    text.replace(QChar::Nbsp, u' ');
    auto *data = new QMimeData;
    data->setText(text);
    return data;
}

void EditTitle::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Read as the list's filter reads the line the text goes into: a line of
    // it that holds nothing else goes, with its line end, only where it
    // stands on a line of its own.
    const QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    const bool textBefore = cursor.selectionStart() > first.position() || BlockRecord::continues(first);
    const bool textAfter = cursor.selectionEnd() < last.position() + last.length() - 1
                           || (last.next().isValid() && BlockRecord::continues(last.next()));
    const QString before = textBefore ? QStringLiteral("x") : QString();
    const QString after = textAfter ? QStringLiteral("x") : QString();
    const QString filtered = TitleListText::withoutControlCharacters(before + source->text() + after);
    QMimeData pasted;
    pasted.setText(filtered.mid(before.size(), filtered.size() - before.size() - after.size()));
    QPlainTextEdit::insertFromMimeData(&pasted);
}

void EditTitle::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    guard("MouseDown", [&] { Event_MouseDown(point.x(), point.y()); });
    QPlainTextEdit::mousePressEvent(event);
    caretToClickedEdge(event->position());
}

void EditTitle::mouseMoveEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseMoveEvent(event);
    if (event->buttons() & Qt::LeftButton)
        caretToClickedEdge(event->position());
}

void EditTitle::mouseReleaseEvent(QMouseEvent *event)
{
    // A click into the selection places the caret as it is let go.
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        caretToClickedEdge(event->position());
}

void EditTitle::caretToClickedEdge(const QPointF &point)
{
    QTextCursor cursor = textCursor();
    const int at = cursor.position();
    const int before = caretStop(at, false);
    if (before == at)
        return;
    const int after = caretStop(at, true);
    QTextCursor edge(document());
    edge.setPosition(before);
    const QRect start = cursorRect(edge);
    edge.setPosition(after);
    const QRect end = cursorRect(edge);
    // The end of a line that wraps after the cluster shows on the next line.
    const bool nearerEnd = end.top() == start.top() && std::abs(point.x() - end.x()) < std::abs(point.x() - start.x());
    cursor.setPosition(nearerEnd ? after : before, cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}

void EditTitle::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    // A menu that opened and closed never had the keyboard.
    if (event->reason() != Qt::PopupFocusReason)
        guard("GotFocus", [this] { Event_GotFocus(); });
}

void EditTitle::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        guard("LostFocus", [this] { Event_LostFocus(); });
}
