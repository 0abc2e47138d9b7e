#include "titles/EditTitle.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace {

QString toControl(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

QString fromControl(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

EditTitle::EditTitle(QWidget *parent) : QPlainTextEdit(parent), TitleListEditor(static_cast<TitleTextControl &>(*this))
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    setFont(QFont(QStringLiteral("Geneva"), 12));
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Event_TextChange(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { Event_SelChange(); });
    AddMenuHandler(QStringLiteral("EditUndo"), [this] { return EditUndo_Action(); });
    AddMenuHandler(QStringLiteral("EditRedo"), [this] { return EditRedo_Action(); });
    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return EditSelectAll_Action(); });
    AddMenuHandler(QStringLiteral("EditSelectTitle"), [this] { return EditSelectTitle_Action(); });
}

void EditTitle::Event_EnableMenuItems()
{
    TitleListEditor::Event_EnableMenuItems();
}

QString EditTitle::text() const
{
    return toControl(toPlainText());
}

void EditTitle::setText(const QString &text)
{
    setPlainText(fromControl(text));
}

int EditTitle::selStart() const
{
    return textCursor().selectionStart();
}

int EditTitle::selLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void EditTitle::setSelection(int start, int length)
{
    const int size = int(toPlainText().size());
    start = qBound(0, start, size);
    const int end = qBound(start, start + qMax(0, length), size);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void EditTitle::replaceSelection(const QString &text)
{
    textCursor().insertText(fromControl(text));
}

int EditTitle::lineAt(int position) const
{
    return document()->findBlock(qMax(0, position)).blockNumber();
}

int EditTitle::positionAt(int x, int y) const
{
    return cursorForPosition(QPoint(x, y)).position();
}

int EditTitle::topLine() const
{
    return firstVisibleBlock().blockNumber();
}

void EditTitle::setTopLine(int line)
{
    verticalScrollBar()->setValue(line);
}

int EditTitle::heightPixels() const
{
    return height();
}

int EditTitle::lineHeight() const
{
    return fontMetrics().lineSpacing();
}

void EditTitle::takeFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void EditTitle::setTextSize(int points)
{
    if (points < 1)
        return;
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

QString EditTitle::textFont() const
{
    return font().family();
}

void EditTitle::setTextFont(const QString &name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void EditTitle::keyPressEvent(QKeyEvent *event)
{
    const QString key = event->key() == Qt::Key_Escape ? QString(QChar(27)) : event->text();
    if (!key.isEmpty() && Event_KeyDown(key))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void EditTitle::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    Event_GotFocus();
}

void EditTitle::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    Event_LostFocus();
}

void EditTitle::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (Event_MouseDown(at.x(), at.y()))
        return;
    QPlainTextEdit::mousePressEvent(event);
}
