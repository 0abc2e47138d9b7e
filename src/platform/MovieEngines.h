#pragma once

#include <functional>

class MovieEngine;

// Where the document windows get their movie engines: libmpv's, unless
// another maker is installed (tests install one of fake engines).
class MovieEngines {
public:
    using Maker = std::function<MovieEngine *()>;

    // A new engine without a parent; the caller takes it over.
    static MovieEngine *create();
    // Installs a maker (empty: libmpv's) and returns the one it replaces.
    static Maker setMaker(Maker maker);
};
