#pragma once

#include "platform/MovieProbe.h"

// MovieProbe's work, inside the movie module.
namespace FfmpegProbe {
MovieInfo probe(const QString &path);
}
