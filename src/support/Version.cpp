/*
 * Gives out the version constants; shortVersion() cuts longVersion(), so "3.4.5" gives "3.4".
 */
#include "support/Version.h"

namespace Version {

QString longVersion()
{
    return QStringLiteral(CORANTINE_VERSION);
}

QString shortVersion()
{
    return longVersion().section(QLatin1Char('.'), 0, 1);
}

int nonRelease()
{
    return CORANTINE_NON_RELEASE;
}

} // namespace Version
