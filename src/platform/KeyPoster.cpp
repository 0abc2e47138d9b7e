/*
 * Holds the installed keystroke poster, null until one is set, so callers check.
 */
#include "platform/KeyPoster.h"

#include <utility>

namespace {
KeyPoster *installed = nullptr;
}

KeyPoster *KeyPoster::current()
{
    return installed;
}

KeyPoster *KeyPoster::setCurrent(KeyPoster *poster)
{
    return std::exchange(installed, poster);
}
