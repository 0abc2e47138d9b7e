#include "titles/EditTitle.h"

#include "platform/Guarded.h"
#include "platform/KeyText.h"
#include "platform/Text.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "titles/BlockRecord.h"
#include "titles/TitleListFill.h"
#include "titles/TitleListLayout.h"

#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>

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
    else
        keyAcrossPieces(event);
}

namespace {

// Whether the widget takes a key's text in as typed, replacing the character
// after the caret in overwrite mode.
bool typesText(const QKeyEvent &event)
{
    return KeyText::types(event.text(), event.modifiers());
}

} // namespace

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
    if (!breaks.empty() && wordAcrossPieces(event)) {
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
    QPlainTextEdit::keyPressEvent(event);
    const bool step = event == QKeySequence::MoveToNextChar || event == QKeySequence::MoveToPreviousChar
                      || event == QKeySequence::SelectNextChar || event == QKeySequence::SelectPreviousChar;
    const int after = textCursor().position();
    if (step && after != before && breaks.toText(after) == breaks.toText(before))
        QPlainTextEdit::keyPressEvent(event);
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
    cursor.setPosition(int(breaks.toWidget(to)), moves ? QTextCursor::MoveAnchor : QTextCursor::KeepAnchor);
    if (deletes)
        cursor.removeSelectedText();
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void EditTitle::inputMethodEvent(QInputMethodEvent *event)
{
    // Pieces are settled as before a key, unless a composition stands in one.
    if (textCursor().block().layout()->preeditAreaText().isEmpty())
        control_.piece();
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

void EditTitle::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    guard("MouseDown", [&] { Event_MouseDown(point.x(), point.y()); });
    QPlainTextEdit::mousePressEvent(event);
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
