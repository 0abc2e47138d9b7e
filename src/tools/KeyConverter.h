#pragma once

#include <QString>

// Key names of the Avid helper's script to Mac virtual key codes.
namespace KeyConverter {

// The code of a known name ("esc", "s", "t", "b"; letter case ignored), 0
// for any other.
qint32 NameToKey(const QString &name);

} // namespace KeyConverter
