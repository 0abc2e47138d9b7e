#pragma once

#include <stdexcept>

// An operation on a missing object (a null picture, a window that is gone).
class NilObjectError : public std::runtime_error {
public:
    explicit NilObjectError(const char *what = "nil object") : std::runtime_error(what) {}
};
