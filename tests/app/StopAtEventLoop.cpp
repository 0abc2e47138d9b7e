// Preloaded into the program by the start tests: the event loop it would
// enter ends the process instead, so that each start runs everything before
// the loop and then ends of itself.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

int QApplication::exec()
{
    std::fputs("event loop reached\n", stderr);
    std::fflush(stderr);
    std::_Exit(0);
}
