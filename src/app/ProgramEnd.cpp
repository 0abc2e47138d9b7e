#include "app/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

namespace ProgramEnd {

void finish(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace ProgramEnd
