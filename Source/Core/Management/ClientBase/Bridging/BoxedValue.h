#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace flclientbase {

// A core value as the view side takes it: a number (bool, int32, uint32, int64, double) or UTF-8 text.
using BoxedValue = std::variant<bool, int32_t, uint32_t, int64_t, double, std::string>;

}  // namespace flclientbase
