#pragma once

#include <QString>

// The program's version, as the about box shows it and generated files
// name it in their headers.
namespace Version {

// "major.minor.patch".
QString longVersion();
// "major.minor".
QString shortVersion();
// The build's non-release number (0 for a release).
int nonRelease();

} // namespace Version
