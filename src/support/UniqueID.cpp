/*
 * Makes random identifiers from Qt's UUIDs, in lower case without braces.
 */
#include "support/UniqueID.h"

#include <QUuid>

namespace UniqueID {

QString GetUniqueID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

} // namespace UniqueID
