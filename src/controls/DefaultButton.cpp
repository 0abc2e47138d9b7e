#include "controls/DefaultButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

void DefaultButton::install(QWidget *window, const QList<QPushButton *> &buttons)
{
    window->installEventFilter(new DefaultButton(window, buttons));
}

DefaultButton::DefaultButton(QWidget *window, const QList<QPushButton *> &buttons) : QObject(window)
{
    for (QPushButton *button : buttons)
        buttons_.append(button);
}

QPushButton *DefaultButton::pressed() const
{
    for (const QPointer<QPushButton> &button : buttons_) {
        if (button && button->isDefault() && button->isEnabled() && button->isVisible())
            return button;
    }
    return nullptr;
}

bool DefaultButton::eventFilter(QObject *, QEvent *event)
{
    // The window sees a key sent to it, or one its focused control let pass.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // As a dialog takes them: Return alone, Enter alone or from the keypad.
    const bool plain = key->modifiers() == Qt::NoModifier
                       || (key->key() == Qt::Key_Enter && key->modifiers() == Qt::KeypadModifier);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !plain)
        return false;
    QPushButton *button = pressed();
    if (!button)
        return false;
    button->click();
    return true;
}
