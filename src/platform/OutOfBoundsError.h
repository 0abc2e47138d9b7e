#pragma once

#include <stdexcept>

// An index outside a list, a row or a text.
class OutOfBoundsError : public std::runtime_error {
public:
    explicit OutOfBoundsError(const char *what = "out of bounds") : std::runtime_error(what) {}
};
