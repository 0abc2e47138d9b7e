#pragma once

#include <QString>
#include <QStringList>

struct MovieModuleApi;

// Finds and loads the movie module once, on first use from any thread: next
// to the executable, else in the build folder it was built in (so tests and
// benchmarks find it too).
class MovieModule {
public:
    // The module's table; null when it cannot be loaded, and problem() says why.
    static const MovieModuleApi *api();
    static QString problem();
    // Starts loading the module on a worker thread, so that the first movie
    // does not wait for it; api() waits for a load under way.
    static void loadInBackground();

    // Loads the first of the files that exists (the last one when none does);
    // null with a problem that names the file when it is not a usable module.
    static const MovieModuleApi *load(const QStringList &candidates, QString &problem);

    // Where api() looks, in order.
    static QStringList candidates();

    static constexpr const char *fileName = "libcorantine_movie.so";
};
