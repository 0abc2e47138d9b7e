/*
 * Installs itself on the application object, so it sees a key press before the target widget does,
 * and swallows it when it is a command that would also type text.
 */
#include "platform/AltKeyFilter.h"

#include "platform/KeyText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

AltKeyFilter::AltKeyFilter(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool AltKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Every editable text widget takes input methods, and no other widget of
    // the program does.
    if (!static_cast<QWidget *>(watched)->testAttribute(Qt::WA_InputMethodEnabled))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    // Alt is removed for the second test, which then judges the key's text by the remaining
    // modifiers.
    return KeyText::isCommand(modifiers) && KeyText::types(key->text(), modifiers & ~Qt::AltModifier);
}
