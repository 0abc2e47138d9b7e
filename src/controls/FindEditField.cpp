/*
 * Each change of the text asks the completion object for the rest of the word and puts what it
 * returns into the field, selected. The text change signal drives this, so typing, menu commands
 * and code all take the same path. A backspace is noted beforehand, so that the change it causes
 * completes nothing.
 */
#include "controls/FindEditField.h"

#include "platform/Text.h"
#include "shell/MenuItems.h"

#include <QKeyEvent>

FindEditField::FindEditField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &FindEditField::Event_TextChange);
    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
    // The field's own editing commands.
    AddMenuHandler(QStringLiteral("EditCut"), [this] { cut(); return true; });
    AddMenuHandler(QStringLiteral("EditCopy"), [this] { copy(); return true; });
    AddMenuHandler(QStringLiteral("EditPaste"), [this] { paste(); return true; });
    AddMenuHandler(QStringLiteral("EditClear"), [this] { del(); return true; });
}

void FindEditField::Readtext(const QString &text)
{
    completion_.readText(text);
}

QString FindEditField::EscapedText() const
{
    return WordCompletion::EscapedText(text());
}

void FindEditField::Event_TextChange()
{
    const QString current = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString rest = completion_.textChanged(current, Text::charPosition(current, start),
                                                 Text::length(selectedText()));
    if (!rest.isEmpty()) {
        // The insertion is a change of its own; its pass finds the whole
        // word, which completes to nothing.
        const int caret = cursorPosition();
        // insert raises textChanged at once, so this method runs again inside the call and
        // TextChangeEvent goes out before the rest is selected, then once more below. With "he",
        // the caret at 2 and a rest of "llo", three characters from 2 end up selected.
        insert(rest);
        setSelection(caret, int(rest.size()));
    }
    emit TextChangeEvent();
}

void FindEditField::keyPressEvent(QKeyEvent *event)
{
    // Must come before the base class, which deletes the text and so raises the change that uses
    // the flag.
    if (event->key() == Qt::Key_Backspace)
        completion_.keyDown(QString(QChar(8)));
    QLineEdit::keyPressEvent(event);
}

void FindEditField::Event_EnableMenuItems()
{
    EditSelectAll()->setEnabled(true);
    EditCut()->setEnabled(true);
    EditClear()->setEnabled(true);
    EditPaste()->setEnabled(true);
    EditCopy()->setEnabled(true);
}

bool FindEditField::_EditSelectAll_Action()
{
    setSelection(0, int(text().size()));
    return true;
}
