#pragma once

#include <cstdint>

namespace flsettings {

// Who changed a property: the person using the program, or the program itself.
enum class PropertyChangedBy : int32_t {
    User = 0,
    Logic = 1,
};

}  // namespace flsettings
