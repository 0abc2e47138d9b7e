/*
 * Forwards sound reading to the movie module; without one the result is empty, with no reason
 * given.
 */
#include "platform/MovieSound.h"

#include "platform/MovieModule.h"
#include "platform/MovieModuleApi.h"

std::optional<QByteArray> MovieSound::read(const QString &absolutePath, double start, double seconds)
{
    if (const MovieModuleApi *module = MovieModule::api())
        return module->readSound(absolutePath, start, seconds);
    return std::nullopt;
}
