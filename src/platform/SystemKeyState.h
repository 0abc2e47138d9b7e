#pragma once

#include "platform/KeyState.h"

#include <QObject>
#include <QSet>

// The real keyboard. Modifiers are asked of the window system; held keys are
// seen through an application-wide event filter, so they are known from the
// moment this object exists (make it at start) and forgotten when the
// application loses the focus, since releases then go elsewhere.
class SystemKeyState : public QObject, public KeyState {
public:
    SystemKeyState();

    Qt::KeyboardModifiers modifiers() const override;
    bool isKeyDown(int key) const override { return down_.contains(key); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<int> down_;
};
