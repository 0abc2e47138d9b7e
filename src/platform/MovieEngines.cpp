/*
 * Creates movie engines through a replaceable maker, with mpv as the fallback.
 */
#include "platform/MovieEngines.h"

#include "platform/MpvMovieEngine.h"

namespace {

MovieEngines::Maker &installed()
{
    // Built on first use, so setMaker() works even during static initialization.
    static MovieEngines::Maker maker;
    return maker;
}

} // namespace

MovieEngine *MovieEngines::create()
{
    if (const Maker &maker = installed())
        return maker();
    return new MpvMovieEngine;
}

MovieEngines::Maker MovieEngines::setMaker(Maker maker)
{
    return std::exchange(installed(), std::move(maker));
}
