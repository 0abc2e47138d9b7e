#include "app/ProgramEnd.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace ProgramEnd {

int finish(int status)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard && clipboard->ownsClipboard())
        return status;
    // _Exit need not flush the stdio buffers, so pending output is written first.
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace ProgramEnd
