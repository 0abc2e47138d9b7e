#include "platform/Fonts.h"

#include <QFont>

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

} // namespace

void installSubstitutions()
{
    for (const Substitution &row : kSubstitutions)
        QFont::insertSubstitution(QLatin1String(row.name), QLatin1String(row.installed));
}

QStringList substitutedNames()
{
    QStringList names;
    for (const Substitution &row : kSubstitutions)
        names.append(QLatin1String(row.name));
    return names;
}

} // namespace Fonts
