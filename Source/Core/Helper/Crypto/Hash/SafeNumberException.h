#pragma once

#include <stdexcept>

namespace flencrypt {

// Thrown when the value of a safe number that overflowed is read.
class SafeNumberException : public std::logic_error {
public:
    SafeNumberException() : std::logic_error("use of overflowed value") {}
};

}  // namespace flencrypt
