#include "platform/Fonts.h"

#include <QFont>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace Fonts {

namespace {

struct Substitution {
    const char *name;
    const char *installed;
};

constexpr Substitution kSubstitutions[] = {
    {"Helvetica", "Liberation Sans"}, {"Arial", "Liberation Sans"},
    {"Times", "Liberation Serif"},    {"Times New Roman", "Liberation Serif"},
    {"Courier", "Liberation Mono"},   {"Courier New", "Liberation Mono"},
    {"Geneva", "DejaVu Sans"},        {"Monaco", "DejaVu Sans Mono"},
};

std::jthread &preparing()
{
    // Joined when it goes, should the program end some other way.
    static std::jthread worker;
    return worker;
}

} // namespace

void installSubstitutions()
{
    for (const Substitution &row : kSubstitutions)
        QFont::insertSubstitution(QLatin1String(row.name), QLatin1String(row.installed));
}

void prepareInBackground()
{
    // Fontconfig makes its configuration once for every thread; a lookup
    // that comes first reads it on its own and the worker's is dropped.
    preparing() = std::jthread([] { FcInit(); });
}

void finishPreparing()
{
    if (preparing().joinable())
        preparing().join();
}

QStringList substitutedNames()
{
    QStringList names;
    for (const Substitution &row : kSubstitutions)
        names.append(QLatin1String(row.name));
    return names;
}

} // namespace Fonts
