#include "app/ProgramEnd.h"

#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

namespace ProgramEnd {

int finish(int status)
{
    if (QThreadPool::globalInstance()->activeThreadCount() == 0)
        return status;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace ProgramEnd
