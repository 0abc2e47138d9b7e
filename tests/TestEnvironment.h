#pragma once

#include "platform/Fonts.h"

#include <QString>

// What every test process sets up before the first test runs.
namespace TestEnvironment {

inline void install()
{
    Fonts::installSubstitutions();
}

inline QString fixture(const QString &name)
{
    return QStringLiteral(CORANTINE_FIXTURES "/") + name;
}

} // namespace TestEnvironment
