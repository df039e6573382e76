#pragma once

#include <cstdint>

namespace flsettings {

// The kind a persistent storage reports: made for the machine (an any-user request) or for the current
// user; the storage's creator says which. Any other number is an unknown kind.
inline constexpr int32_t StorageKindUnknown = 0;
inline constexpr int32_t StorageKindMachine = 1;
inline constexpr int32_t StorageKindUser = 2;

}  // namespace flsettings
