#pragma once

#include "platform/KeyState.h"

#include <QObject>
#include <QSet>

// The real keyboard. Modifiers are asked of the window system; held keys are
// seen through an application-wide event filter, so they are known from the
// moment this object exists (make it at start). A key counts as held from its
// press to its release, wherever each is delivered. Whenever the keyboard may
// go elsewhere (the application or a window loses it, a window or a popup
// opens or closes) every key counts as released: its release may then never
// reach the application, as when Escape closes a dialog on its press.
class SystemKeyState : public QObject, public KeyState {
public:
    SystemKeyState();

    Qt::KeyboardModifiers modifiers() const override;
    bool isKeyDown(int key) const override { return down_.contains(key); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool movesKeyboard(const QObject *watched, const QEvent *event);

    QSet<int> down_;
};
