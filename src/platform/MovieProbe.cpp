/*
 * Forwards the probe to the movie module, or returns a not-ok MovieInfo carrying the load problem.
 */
#include "platform/MovieProbe.h"

#include "platform/MovieModule.h"
#include "platform/MovieModuleApi.h"

MovieInfo MovieProbe::probe(const QString &path)
{
    if (const MovieModuleApi *module = MovieModule::api())
        return module->probe(path);
    MovieInfo info;
    info.problem = MovieModule::problem();
    return info;
}
