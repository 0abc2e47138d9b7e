#pragma once

#include <QtGlobal>

// Booleans in fixed-size binary blocks.
namespace Constants {

// True for every value but 0.
bool inttoboolean(qint32 value);
// 1 for true, 0 for false.
qint32 booleantoint(bool value);

} // namespace Constants
