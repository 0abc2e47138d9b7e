#pragma once

#include "TestEnvironment.h"

#include <QStringList>

// Expects `count` messages through the scripted interaction, from a fresh
// script, and shows what was shown since.
class MessageCapture {
public:
    explicit MessageCapture(int count = 0)
    {
        TestEnvironment::interaction().reset();
        for (int i = 0; i < count; ++i)
            TestEnvironment::interaction().expectMessage();
    }
    QStringList messages() const { return TestEnvironment::interaction().shown(); }
};
