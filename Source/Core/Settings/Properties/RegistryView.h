#pragma once

#include <cstdint>

namespace flsettings {

// The registry view a settings object is constructed for. It is accepted for the settings objects'
// construction interface and not used on this platform, where preference domains have no views.
enum class RegistryView : int32_t {
    Default = 0,
};

}  // namespace flsettings
