#pragma once

#include <QString>

namespace UniqueID {

// A new random identifier (UUID version 4) as 36 lower-case characters in
// the form 8-4-4-4-12.
QString GetUniqueID();

} // namespace UniqueID
