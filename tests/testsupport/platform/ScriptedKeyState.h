/*
 * Answers keyboard queries from values a test stores; modifiers and held keys are kept apart, so
 * pressing a modifier key does not change what modifiers() returns.
 */
#pragma once

#include "platform/KeyState.h"

#include <QSet>

// Keyboard state for tests, set by hand.
class ScriptedKeyState : public KeyState {
public:
    void setModifiers(Qt::KeyboardModifiers modifiers) { modifiers_ = modifiers; }
    void press(int key) { down_.insert(key); }
    void release(int key) { down_.remove(key); }

    Qt::KeyboardModifiers modifiers() const override { return modifiers_; }
    bool isKeyDown(int key) const override { return down_.contains(key); }

private:
    Qt::KeyboardModifiers modifiers_;
    QSet<int> down_;
};
