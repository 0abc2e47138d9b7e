#pragma once

#include "platform/KeyPoster.h"

#include <QList>

// A key poster for tests: keeps every keystroke it is given, or, set unable,
// posts nothing as a display without a way to post keys.
class RecordingKeyPoster : public KeyPoster {
public:
    explicit RecordingKeyPoster(bool able = true) : able_(able) {}

    bool canPost() const override { return able_; }
    void post(const KeyStroke &stroke) override
    {
        if (able_)
            posted << stroke;
    }

    QList<KeyStroke> posted;

private:
    bool able_;
};
