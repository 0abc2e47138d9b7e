#pragma once

#include "platform/Fonts.h"
#include "platform/ScriptedInteraction.h"

#include <QString>
#include <gtest/gtest.h>

// What every test process sets up before the first test runs.
namespace TestEnvironment {

// The Interaction every test meets: answers are queued by the test, and a
// modal nobody expected fails the running test instead of waiting for a user.
inline ScriptedInteraction &interaction()
{
    static ScriptedInteraction scripted;
    return scripted;
}

// Gives each test a fresh script.
class ResetInteraction : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { interaction().reset(); }
};

inline void install()
{
    Fonts::installSubstitutions();
    interaction().setFailureHandler([](const QString &failure) {
        ADD_FAILURE() << failure.toStdString();
    });
    Interaction::setCurrent(&interaction());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetInteraction);
}

inline QString fixture(const QString &name)
{
    return QStringLiteral(CORANTINE_FIXTURES "/") + name;
}

} // namespace TestEnvironment
